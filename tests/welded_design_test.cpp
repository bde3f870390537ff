// Welded web-angle connection: outcomes, result texts, intermediate values and write-back.

#include "welded/design.h"
#include "welded/form.h"

#include "tests/design_test_support.h"
#include "tests/result_fields.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace shearconn::welded {
namespace {

using O = WeldedDesignOutcome;

// List selections in window order: List1 beam, List2 angle, List3 count, List4 electrode,
// List6 weld test.
struct Selection {
    int beam = 6;      // 1IPE200
    int angle = 1;     // L80x80x8
    int count = 1;     // " 2"
    int electrode = 0; // E60
    int weldTest = 0;  // visual inspection on site
};

// The welded window after its load handler, with `texts` typed over the defaults.
MapFormView windowWith(const std::map<std::string, std::string>& texts, const Selection& s) {
    return testing::loadedWindow(inputBoxes, lists, texts,
                                 {{"List1", s.beam},
                                  {"List2", s.angle},
                                  {"List3", s.count},
                                  {"List4", s.electrode},
                                  {"List6", s.weldTest}});
}

const std::string ok = "ok      ";
const std::string weakForWeld =
    " نبشي انتخابي از نظر تامين جوش ضعيف ميباشد لطفا نبشي قويتر انتخاب کنيد ";
const std::string maxWeldPiece = "      ///   حداکثر بعد جوش ";

std::string beamWebOk(const std::string& da, const std::string& max) {
    return ok + " بعد جوش نبشي به جان تير فرعي " + "  mm  " + da + maxWeldPiece + "  mm   " + max +
           "   ";
}
std::string mainWebOk(const std::string& db, const std::string& max) {
    return ok + " بعد جوش نبشي به جان تير اصلي  " + "  mm  " + db + maxWeldPiece + "  mm   " + max +
           "   ";
}
std::string shearOk(const std::string& rkg) {
    return ok + " نيروي برشي موجود در نبشي انتخابي" + " kg " + rkg + "   ";
}
std::string capacityText(const std::string& capacity) {
    return "  مقاومت برشي نهايي در نبشي انتخابي " + std::string(" kg ") + capacity;
}

TEST(WeldedDesignTest, TypicalRunMatchesHandCalculation) {
    const WeldedConnectionResult r = runWeldedDesign(windowWith({}, {}));
    ASSERT_EQ(r.outcome, O::Designed);
    EXPECT_EQ(r.angleLength, 15.0f);
    EXPECT_EQ(r.reactionKg, 2000.0f);
    EXPECT_EQ(r.shearCapacity, 23040.0f);
    const WeldGroupValues& g = r.weldGroup;
    EXPECT_DOUBLE_EQ(g.horizontalLength, 6.5);
    EXPECT_NEAR(g.centroid, 1.508929, 5e-7);
    EXPECT_NEAR(g.eccentricity, 6.491071, 5e-7);
    EXPECT_DOUBLE_EQ(g.loadPerAngle, 1500);
    EXPECT_NEAR(g.moment, 9736.607, 5e-4);
    EXPECT_EQ(g.weldLength, 28.0f);
    EXPECT_DOUBLE_EQ(g.ix, 1012.5);
    EXPECT_NEAR(g.iy, 119.3311, 5e-5);
    EXPECT_NEAR(g.j, 1131.831, 5e-4);
    EXPECT_NEAR(g.fv, 53.57143, 5e-6);
    EXPECT_NEAR(g.fh, 64.51895, 5e-6);
    EXPECT_NEAR(g.ft, 42.93582, 5e-6);
    EXPECT_NEAR(g.resultant, 116.0877, 5e-5);
    EXPECT_DOUBLE_EQ(g.allowableStress, 1417.5);
    EXPECT_NEAR(g.beamWebWeldExact, 1.158, 5e-4);
    EXPECT_NEAR(g.fh2, 129.8214, 5e-5);
    EXPECT_EQ(g.fv2, 50.0f);
    EXPECT_NEAR(g.mainResultant, 139.1172, 5e-5);
    EXPECT_EQ(r.beamWebWeldSize, 5);
    EXPECT_EQ(r.mainWebWeldSize, 5);
    EXPECT_EQ(r.minWeldSize, 5);
    EXPECT_EQ(r.maxWeldSize, 6);
    EXPECT_EQ(r.returnLength, 10);
}

TEST(WeldedDesignTest, TypicalRunWritesTheWindow) {
    const std::vector<ControlUpdate> expected = {
        {{"Text13"}, ""},
        {{"Text4"}, shearOk("2000")},
        {{"Text14"}, capacityText("23040")},
        {{"Text5"}, beamWebOk("5", "6")},
        {{"Text6"}, mainWebOk("5", "6")},
        {{"Text7"}, " 2L80x80x8            L=15 cm"},
        {{"Text12"}, " R =2 ton "},
        {{"Label4", 1}, "5"},
        {{"Label4", 5}, "5"},
        {{"Label4", 3}, "10mm"},
        {{"Label4", 8}, "15cm"},
        {{"Label4", 10}, "15cm"},
    };
    EXPECT_EQ(weldedWriteBack(runWeldedDesign(windowWith({}, {}))), expected);
}

// One design run: inputs typed over the defaults, selections, and what must come out.
struct RunCase {
    const char* name;
    std::map<std::string, std::string> texts;
    Selection selection;
    O outcome;
    std::map<std::string, std::string> controls; // expected texts of written controls
    std::vector<std::string> untouched;          // controls the run must not write
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class WeldedRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(WeldedRunTest, OutcomeAndTexts) {
    const RunCase& c = GetParam();
    const WeldedConnectionResult r = runWeldedDesign(windowWith(c.texts, c.selection));
    ASSERT_EQ(outcomeName(r.outcome), outcomeName(c.outcome));
    testing::expectWrites(weldedWriteBack(r), c.controls, c.untouched);
}

const std::vector<std::string> resultsAndLabels = {
    "Text4",     "Text14",    "Text5",     "Text6",     "Text7",     "Text12",
    "Label4(1)", "Label4(3)", "Label4(5)", "Label4(8)", "Label4(10)"};
const std::vector<std::string> allLabels = {"Label4(1)", "Label4(3)", "Label4(5)", "Label4(8)",
                                            "Label4(10)"};

INSTANTIATE_TEST_SUITE_P(
    Cases, WeldedRunTest,
    ::testing::Values(
        RunCase{"plateGirderDefaults",
                {},
                {.beam = 0},
                O::Designed,
                {{"Text14", capacityText("32256")},
                 {"Text5", beamWebOk("5", "6")},
                 {"Text6", mainWebOk("5", "6")},
                 {"Label4(8)", "21cm"},
                 {"Text7", " 2L80x80x8            L=21 cm"}},
                {}},
        RunCase{"tenTonsFailsOnMainWebWeld",
                {{"Text1", "10"}},
                {},
                O::MainWebWeldTooLarge,
                {{"Text13", ""},
                 {"Text4", ""},
                 {"Text14", ""},
                 {"Text5", ""},
                 {"Text6", weakForWeld + "    mm     7   "},
                 {"Text7", ""},
                 {"Text12", ""},
                 {"Label4(1)", "6"}},
                {"Label4(3)", "Label4(5)", "Label4(8)", "Label4(10)"}},
        RunCase{"tenTonsWithE70AndTesting",
                {{"Text1", "10"}},
                {.electrode = 1, .weldTest = 2},
                O::Designed,
                {{"Text5", beamWebOk("5", "6")},
                 {"Text6", mainWebOk("5", "6")},
                 {"Text12", " R =10 ton "}},
                {}},
        RunCase{"reactionEqualToCapacityPassesShear",
                {{"Text1", "23.04"}},
                {},
                O::BeamWebWeldTooLarge,
                {{"Text4", ""},
                 {"Text14", ""},
                 {"Text5", weakForWeld + "    mm     13   "},
                 {"Text6", ""}},
                allLabels},
        RunCase{"weakInShear",
                {{"Text1", "23.05"}},
                {},
                O::AngleWeakInShear,
                {{"Text13", ""},
                 {"Text4", " نبشي انتخابي از نظر کنترل برش ضعيف است لطفا نبشي قويتر انتخاب کنيد " +
                               std::string("  kg  23050   ")},
                 {"Text14", ""},
                 {"Text5", ""},
                 {"Text6", ""},
                 {"Text7", ""},
                 {"Text12", ""}},
                allLabels},
        RunCase{"zeroReactionTakesMinimumWelds",
                {{"Text1", "0"}},
                {.angle = 4, .count = 0},
                O::Designed,
                {{"Text5", beamWebOk("6", "13")},
                 {"Text6", mainWebOk("6", "13")},
                 {"Text7", " 1L150x150x15            L=15 cm"},
                 {"Text12", " R =0 ton "},
                 {"Label4(3)", "12mm"}},
                {}},
        RunCase{"smallAngleMaximumFour",
                {{"Text1", "0.5"}},
                {.angle = 0},
                O::Designed,
                {{"Text5", beamWebOk("3", "4")}},
                {}},
        RunCase{"fractionalReactionText",
                {{"Text1", "2.5"}},
                {.beam = 1},
                O::Designed,
                {{"Text12", " R =2.5 ton "}, {"Label4(10)", "7.5cm"}, {"Text4", shearOk("2500")}},
                {}},
        RunCase{"noBeamReportedFirst",
                {},
                {.beam = -1, .angle = -1, .count = -1, .electrode = -1, .weldTest = -1},
                O::NoBeamSelected,
                {{"Text13", " لطفا  تير فرعي را انتخاب کنيد "}},
                resultsAndLabels},
        RunCase{"noAngle",
                {},
                {.angle = -1},
                O::NoAngleSelected,
                {{"Text13", " لطفا نبشي اتصال را براي طراحي انتخاب کنيد "}},
                resultsAndLabels},
        RunCase{"noAngleCount",
                {},
                {.count = -1},
                O::NoAngleCountSelected,
                {{"Text13", " لطفا تعداد نبشي را انتخاب کنيد  "}},
                resultsAndLabels},
        RunCase{"noElectrode",
                {},
                {.electrode = -1},
                O::NoElectrodeSelected,
                {{"Text13", " لطفا نوع الکترود را انتخاب کنيد "}},
                resultsAndLabels},
        RunCase{"noWeldTest",
                {},
                {.weldTest = -1},
                O::NoWeldTestSelected,
                {{"Text13", " لطفا نوع تست جوش را انتخاب کنيد  "}},
                resultsAndLabels},
        RunCase{"webHeightReadBeforeSelections",
                {{"Text21", ""}},
                {.beam = 0, .angle = -1},
                O::InvalidNumber,
                {},
                {"Text13", "Text4", "Label4(1)"}},
        RunCase{"webHeightIgnoredForRolledSection", {{"Text21", "abc"}}, {}, O::Designed, {}, {}},
        RunCase{"yieldStressReadOnEveryRun",
                {{"Text3", "2400x"}},
                {.beam = -1},
                O::InvalidNumber,
                {},
                {"Text13"}},
        RunCase{"unusedFlangeWidthMustStillBeANumber",
                {{"Text10", ""}},
                {},
                O::InvalidNumber,
                {},
                {"Text13"}},
        RunCase{"persianDigits",
                {{"Text1", "\u06F2"}, {"Text3", "\u06F2\u06F4\u06F0\u06F0"}},
                {},
                O::Designed,
                {{"Text12", " R =2 ton "}},
                {}},
        RunCase{"shallowGirderRejectedInShear",
                {{"Text21", "2"}},
                {.beam = 0},
                O::AngleWeakInShear,
                {{"Text4", " نبشي انتخابي از نظر کنترل برش ضعيف است لطفا نبشي قويتر انتخاب کنيد " +
                               std::string("  kg  2000   ")}},
                {}},
        RunCase{
            "shallowGirderWithZeroReaction",
            {{"Text21", "2"}, {"Text1", "0"}},
            {.beam = 0},
            O::PlateGirderTooShallow,
            {{"Text13",
              " ارتفاع تير ورق براي نبشي اتصال کافي نيست لطفا ارتفاع جان تير ورق را بزرگتر وارد کنيد "}},
            resultsAndLabels},
        RunCase{"negativeReactionGoesThrough",
                {{"Text1", "-2"}},
                {},
                O::Designed,
                {{"Text12", " R =-2 ton "}, {"Text4", shearOk("-2000")}},
                {}},
        RunCase{
            "reactionBeyondFloatRange",
            {{"Text1", "1e36"}},
            {},
            O::OutOfRange,
            {{"Text13", " مقادير وارد شده خارج از محدوده محاسبات است لطفا مقادير را کنترل کنيد "}},
            resultsAndLabels},
        RunCase{"capacityBeyondFloatRange",
                {{"Text3", "3e38"}},
                {},
                O::OutOfRange,
                {},
                resultsAndLabels},
        // The capacity has no text, but the weld failure empties the box it would show in.
        RunCase{"capacityBeyondRangeNotShown",
                {{"Text3", "1e38"}, {"Text1", "100"}},
                {},
                O::BeamWebWeldTooLarge,
                {{"Text14", ""}},
                {}},
        RunCase{"hugeGirderDepth",
                {{"Text21", "1e300"}},
                {.beam = 0},
                O::OutOfRange,
                {},
                resultsAndLabels}),
    [](const auto& info) { return info.param.name; });

TEST(WeldedDesignTest, InvalidNumberNamesTheBoxAndWritesNothing) {
    const WeldedConnectionResult r = runWeldedDesign(windowWith({{"Text11", "ten"}}, {}));
    EXPECT_EQ(r.outcome, O::InvalidNumber);
    EXPECT_EQ(r.invalidBox, "Text11");
    EXPECT_EQ(r.numberError, NumberError::NotANumber);
    EXPECT_TRUE(weldedWriteBack(r).empty());
    // The first box in reading order is reported.
    EXPECT_EQ(runWeldedDesign(windowWith({{"Text15", ""}, {"Text1", ""}}, {})).invalidBox, "Text1");
}

TEST(WeldedDesignTest, MaximumWeldSizesOfTheFiveAngles) {
    const double expected[] = {4, 6, 8, 10, 13};
    for (std::size_t i = 0; i < angles.size(); ++i) {
        EXPECT_EQ(maximumWeldFor(angles[i].thickness), expected[i]) << angles[i].entry;
    }
}

TEST(WeldedDesignTest, MessageLengthsCountTheirBlanks) {
    const std::pair<Selection, std::size_t> cases[] = {
        {{.beam = -1}, 31},      {{.angle = -1}, 43},    {{.count = -1}, 33},
        {{.electrode = -1}, 33}, {{.weldTest = -1}, 34},
    };
    for (const auto& [selection, length] : cases) {
        EXPECT_EQ(testing::characters(runWeldedDesign(windowWith({}, selection)).messageText),
                  length);
    }
    const WeldedConnectionResult r = runWeldedDesign(windowWith({}, {}));
    // ok + 33 + " kg " + "2000" + 3 blanks
    EXPECT_EQ(testing::characters(r.shearCheckText), 8u + 33 + 4 + 4 + 3);
    EXPECT_EQ(testing::characters(r.shearCapacityText), 36u + 4 + 5);
    EXPECT_EQ(testing::characters(r.beamWebWeldText), 8u + 30 + 6 + 1 + 27 + 7 + 1 + 3);
    EXPECT_EQ(testing::characters(r.mainWebWeldText), 8u + 31 + 6 + 1 + 27 + 7 + 1 + 3);
}

TEST(WeldedDesignTest, SameInputSameResult) {
    const MapFormView form =
        windowWith({{"Text1", "7.3"}, {"Text3", "2800"}}, {.beam = 20, .angle = 2});
    EXPECT_EQ(weldedWriteBack(runWeldedDesign(form)), weldedWriteBack(runWeldedDesign(form)));
}

// A result designed into again ends equal, field for field, to a fresh result of the new
// window, whatever the earlier design left in it. Each pair is run in both orders.
struct Window {
    std::map<std::string, std::string> texts;
    Selection selection;
    O outcome; // what this window ends in, so that each pair shows the change it is named after
};

struct ReuseCase {
    const char* name;
    Window first, second;
};

TEST(WeldedDesignTest, ResultDesignedIntoAgainEqualsAFreshOne) {
    const Window defaults{{}, {}, O::Designed};
    const Window plateGirder{{}, {.beam = 0}, O::Designed};
    const ReuseCase cases[] = {
        // The shear check fails before the weld group is worked out.
        {"angleWeakInShear", defaults, {{{"Text1", "23.05"}}, {}, O::AngleWeakInShear}},
        {"mainWebWeldTooLarge", plateGirder, {{{"Text1", "10"}}, {}, O::MainWebWeldTooLarge}},
        {"beamWebWeldTooLarge", plateGirder, {{{"Text1", "23.04"}}, {}, O::BeamWebWeldTooLarge}},
        {"noAngle", defaults, {{}, {.angle = -1}, O::NoAngleSelected}},
        {"flangeWidthNotANumber", defaults, {{{"Text10", ""}}, {}, O::InvalidNumber}},
        {"webHeightNotANumber",
         defaults,
         {{{"Text21", ""}}, {.beam = 0, .angle = -1}, O::InvalidNumber}},
        {"plateGirderTooShallow",
         plateGirder,
         {{{"Text21", "2"}, {"Text1", "0"}}, {.beam = 0}, O::PlateGirderTooShallow}},
        {"outOfRange", plateGirder, {{{"Text1", "1e36"}}, {}, O::OutOfRange}},
    };
    for (const ReuseCase& c : cases) {
        for (const auto& [earlier, later] :
             {std::pair{&c.first, &c.second}, {&c.second, &c.first}}) {
            SCOPED_TRACE(std::string(c.name) + ": " + std::string(outcomeName(earlier->outcome)) +
                         " then " + std::string(outcomeName(later->outcome)));
            WeldedConnectionResult reused;
            runWeldedDesign(windowWith(earlier->texts, earlier->selection), reused);
            ASSERT_EQ(outcomeName(reused.outcome), outcomeName(earlier->outcome));
            runWeldedDesign(windowWith(later->texts, later->selection), reused);
            const WeldedConnectionResult fresh =
                runWeldedDesign(windowWith(later->texts, later->selection));
            ASSERT_EQ(outcomeName(fresh.outcome), outcomeName(later->outcome));
            EXPECT_EQ(testing::differences(fresh, reused), "");
        }
    }
}

} // namespace
} // namespace shearconn::welded
