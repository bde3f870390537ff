// Bolted web-angle or web-plate connection: outcomes, result texts, working values and
// write-back.

#include "bolted/design.h"
#include "bolted/form.h"

#include "tests/design_test_support.h"
#include "tests/result_fields.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace shearconn::bolted {
namespace {

using O = BoltedDesignOutcome;

// List selections: List1 beam, List2 piece, List3 columns, List4 electrode, List5 weld test,
// List7 bolt diameter, List8 bolt type.
struct Selection {
    int beam = 6;      // 1IPE200
    int piece = 2;     // L80x80x8
    int columns = 0;   // 1
    int electrode = 0; // E60
    int weldTest = 0;  // visual inspection on site
    int bolt = 3;      // M20
    int boltType = 0;  // 8.8
};

MapFormView windowWith(const std::map<std::string, std::string>& texts, const Selection& s) {
    return testing::loadedWindow(inputBoxes, lists, texts,
                                 {{"List1", s.beam},
                                  {"List2", s.piece},
                                  {"List3", s.columns},
                                  {"List4", s.electrode},
                                  {"List5", s.weldTest},
                                  {"List7", s.bolt},
                                  {"List8", s.boltType}});
}

const std::string ok = "ok      ";
const std::string pieceWeak = " نبشي انتخابي و يا ضخامت ورق ضعيف ميباشد لطفا قويتر انتخاب نماييد ";
const std::string shopNote = "اتصال نبشي و يا ورق به جان تير اصلي در کارخانه خواهد بود ";
const std::string weldLabel = " جوش نبشي و يا ورق جان ";
const std::string allAround = "   جوش نبشي جان بايستي دور تا دور باشد  ";
const std::string penetration = "  جوش ورق به جان تير اصلي بايستي نفوذي کامل باشد ";
const std::string oneRow =
    " شما نمي توانيد از يک رديف ستون پيچ بيشتر استفاده کنيد لطفا شماره نبشي و يا عرض ورق را بزرگتر انتخاب نماييد ";
const std::string largerBolt = " لطفا پيچ با قطر بزرگتر انتخاب کنيد ";

std::string spacing(const std::string& e, const std::string& s) {
    return "  cm  " + e + " حداقل فاصله پيچ از لبه هاي نبشي و يا ورق /// " + " cm   " + s +
           " حداقل فاصله پيچ از هم ";
}
std::string weldOk(const std::string& w, const std::string& max) {
    return ok + "   بعد جوش نبشي و يا ورق جان  " + "  mm  " + w + "      ///   حداکثر بعد جوش " +
           "  mm   " + max + "   ";
}
std::string shearOk(const std::string& r) {
    return ok + " نيروي برشي موجود" + " kg " + r + "   ";
}
std::string capacity(const std::string& v) {
    return "  مقاومت برشي نبشي و يا ورق جان " + std::string(" kg ") + v;
}
std::string columnsText(const std::string& cols) {
    return cols + " تعداد ستون پيچ /// " + " عدد";
}

TEST(BoltedDesignTest, DefaultRunMatchesHandCalculation) {
    const BoltedConnectionResult r = runBoltedDesign(windowWith({}, {}));
    ASSERT_EQ(r.outcome, O::Designed);
    EXPECT_EQ(r.length, 15.0f);
    EXPECT_EQ(r.width, 8.0f);
    EXPECT_EQ(r.thickness, 0.8f);
    EXPECT_EQ(r.reaction, 2000);
    EXPECT_EQ(r.factoredReaction, 3000);
    EXPECT_EQ(r.arm, 4.0f);
    EXPECT_EQ(r.moment, 12000);
    EXPECT_NEAR(r.boltCapacity, 7806.04, 1e-9);
    EXPECT_DOUBLE_EQ(r.boltsPerColumnExact, 1.2);
    EXPECT_DOUBLE_EQ(r.requiredLength, 9.2);
    EXPECT_EQ(r.requiredWidth, 8);
    EXPECT_EQ(r.minWeldSize, 5);
    EXPECT_EQ(r.maxWeldSize, 6);
    EXPECT_DOUBLE_EQ(r.weldForceHorizontal, 160);
    EXPECT_EQ(r.weldForceVertical, 100.0f);
    EXPECT_NEAR(r.weldForce, 188.68, 5e-3);
    EXPECT_DOUBLE_EQ(r.allowableWeldStress, 1417.5);
    EXPECT_NEAR(r.throat, 0.1331, 5e-5);
    EXPECT_NEAR(r.weldSizeExact, 1.88, 5e-3);
    EXPECT_EQ(r.weldSize, 5);
    EXPECT_EQ(r.boltsPerColumn, 1);
    EXPECT_EQ(r.shearCapacity, 9830.4004f);
}

TEST(BoltedDesignTest, DefaultRunWritesTheWindow) {
    const std::vector<ControlUpdate> expected = {
        {{"Text25"}, ""},
        {{"Text16"}, spacing("4", "6")},
        {{"Text13"}, " "},
        {{"Text6"}, weldOk("5", "6")},
        {{"Text4"}, shearOk("2000")},
        {{"Text20"}, ok + " قطر پيچ انتخابي قابل قبول است   "},
        {{"Text7"}, "L80x80x8  L=15 cm"},
        {{"Text12"}, " R =2 ton "},
        {{"Text14"}, columnsText("1")},
        {{"Text19"}, "1M20   /// 8.8"},
        {{"Text26"}, capacity("9830.4")},
        {{"Text22"}, ""},
        {{"Text23"}, ""},
        {{"Text24"}, allAround},
        {{"Label17", 1}, shopNote},
        {{"Label4", 5}, weldLabel},
        {{"Label4", 10}, "15cm"},
    };
    EXPECT_EQ(boltedWriteBack(runBoltedDesign(windowWith({}, {}))), expected);
}

struct RunCase {
    const char* name;
    std::map<std::string, std::string> texts;
    Selection selection;
    O outcome;
    std::map<std::string, std::string> controls; // expected texts of written controls
    std::vector<std::string> untouched;          // controls the run must not write
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class BoltedRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(BoltedRunTest, OutcomeAndTexts) {
    const RunCase& c = GetParam();
    const BoltedConnectionResult r = runBoltedDesign(windowWith(c.texts, c.selection));
    ASSERT_EQ(outcomeName(r.outcome), outcomeName(c.outcome));
    testing::expectWrites(boltedWriteBack(r), c.controls, c.untouched);
}

const std::vector<std::string> resultBoxesAndLength = {
    "Text16", "Text13", "Text6",  "Text4",  "Text20", "Text7", "Text12",    "Text14",
    "Text19", "Text26", "Text22", "Text23", "Text24", "Text5", "Label4(10)"};

std::map<std::string, std::string> emptiedExcept(const std::string& box, const std::string& text) {
    std::map<std::string, std::string> out;
    for (const char* b :
         {"Text25", "Text16", "Text13", "Text6", "Text4", "Text20", "Text7", "Text12", "Text14",
          "Text19", "Text26", "Text22", "Text23", "Text24", "Text5"}) {
        out[b] = "";
    }
    out[box] = text;
    return out;
}

std::map<std::string, std::string> with(std::map<std::string, std::string> base,
                                        const std::map<std::string, std::string>& more) {
    for (const auto& [k, v] : more) {
        base[k] = v;
    }
    return base;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoltedRunTest,
    ::testing::Values(
        RunCase{"tenTonsBoltLineTooLong",
                {{"Text1", "10"}},
                {},
                O::BoltLineTooLong,
                with(emptiedExcept("Text16", largerBolt), {{"Label17(1)", ""}, {"Label4(5)", ""}}),
                {"Label4(10)"}},
        RunCase{
            "tenTonsM30StillTooLong", {{"Text1", "10"}}, {.bolt = 7}, O::BoltLineTooLong, {}, {}},
        RunCase{"tenTonsM30OnIpe240TooWide",
                {{"Text1", "10"}},
                {.beam = 8, .bolt = 7},
                O::BoltRowTooWide,
                with(emptiedExcept("Text13", oneRow),
                     {{"Label17(1)", shopNote}, {"Label4(5)", weldLabel}}),
                {"Label4(10)"}},
        RunCase{"twoColumnsTooWideKeepCaptions",
                {},
                {.columns = 1},
                O::BoltRowTooWide,
                with(emptiedExcept("Text13", oneRow),
                     {{"Label17(1)", shopNote}, {"Label4(5)", weldLabel}}),
                {"Label4(10)"}},
        RunCase{"plateGirderDefaults",
                {},
                {.beam = 0},
                O::Designed,
                {{"Label4(10)", "24cm"}, {"Text7", "L80x80x8  L=24 cm"}},
                {}},
        RunCase{"plateGirderDepthRoundsHalfToEven",
                {{"Text21", "28"}},
                {.beam = 0},
                O::Designed,
                {{"Label4(10)", "22cm"}},
                {}},
        RunCase{"webPlateDefaults",
                {},
                {.piece = 0},
                O::Designed,
                {{"Text6", weldOk("5", "8")},
                 {"Text26", capacity("12288")},
                 {"Text22", "PL.150x100x10mm "},
                 {"Text7", "ورق جان  L=15 cm"},
                 {"Text23", ""},
                 {"Text24", ""}},
                {}},
        RunCase{"thickPlateFullPenetration",
                {{"Text1", "3"}, {"Text18", "20"}, {"Text17", "15"}},
                {.beam = 1, .piece = 0, .columns = 2, .bolt = 0, .boltType = 1},
                O::Designed,
                {{"Text6", weldOk("18", "18")},
                 {"Text26", capacity("11712")},
                 {"Text22", "PL.75x150x20mm "},
                 {"Text19", "1M12   /// 10.9"},
                 {"Text14", columnsText("3")},
                 {"Text16", spacing("3", "4")},
                 {"Text23", penetration},
                 {"Text24", ""}},
                {}},
        RunCase{"heavyAngleWeldTooLarge",
                {{"Text1", "3"}},
                {.beam = 1, .piece = 5, .columns = 2, .bolt = 0, .boltType = 1},
                O::WeldTooLarge,
                with(emptiedExcept("Text6", pieceWeak + "    mm     18   "),
                     {{"Label17(1)", shopNote}, {"Label4(5)", weldLabel}}),
                {"Label4(10)"}},
        RunCase{"weakInShearKeepsLength",
                {{"Text1", "8"}},
                {.beam = 10, .piece = 1, .bolt = 0, .boltType = 1},
                O::WeakInShear,
                with(emptiedExcept("Text4", pieceWeak + "    kg     8000   "),
                     {{"Label17(1)", shopNote}, {"Label4(5)", weldLabel}, {"Label4(10)", "19cm"}}),
                {}},
        RunCase{"zeroReaction",
                {{"Text1", "0"}},
                {.beam = 1},
                O::Designed,
                {{"Text12", " R =0 ton "}, {"Text19", "0M20   /// 8.8"}, {"Text4", shearOk("0")}},
                {}},
        RunCase{"thinPlateHasNoMinimumWeld",
                {{"Text1", "0"}, {"Text18", "7"}},
                {.piece = 0},
                O::Designed,
                {{"Text6", weldOk("0", "5")}, {"Text22", "PL.150x100x7mm "}},
                {}},
        RunCase{"largestBolt",
                {},
                {.beam = 17, .piece = 5, .bolt = 8},
                O::Designed,
                {{"Text16", spacing("6.5", "12")}, {"Text19", "1M36   /// 8.8"}},
                {}},
        RunCase{"fractionalReaction",
                {{"Text1", "2.5"}},
                {},
                O::Designed,
                {{"Text12", " R =2.5 ton "}},
                {}},
        RunCase{
            "noBeamReportedFirst",
            {{"Text1", "x"}},
            {.beam = -1,
             .piece = -1,
             .columns = -1,
             .electrode = -1,
             .weldTest = -1,
             .bolt = -1,
             .boltType = -1},
            O::NoBeamSelected,
            {{"Text25", " لطفا تير فرعي را انتخاب کنيد "}, {"Label17(1)", ""}, {"Label4(5)", ""}},
            resultBoxesAndLength},
        RunCase{"noPiece",
                {},
                {.piece = -1},
                O::NoAngleOrPlateSelected,
                {{"Text25", " لطفا ورق و يا نبشي اتصال را براي طراحي انتخاب کنيد "}},
                resultBoxesAndLength},
        RunCase{"noColumns",
                {},
                {.columns = -1},
                O::NoBoltColumnsSelected,
                {{"Text25", " لطفا تعداد ستون پيچ را انتخاب کنيد  "}},
                resultBoxesAndLength},
        RunCase{"noElectrode",
                {},
                {.electrode = -1},
                O::NoElectrodeSelected,
                {{"Text25", " لطفا نوع الکترود را انتخاب کنيد  "}},
                resultBoxesAndLength},
        RunCase{"noWeldTest",
                {},
                {.weldTest = -1},
                O::NoWeldTestSelected,
                {{"Text25", " لطفا نوع تست جوش را انتخاب کنيد "}},
                resultBoxesAndLength},
        RunCase{"noBoltDiameter",
                {},
                {.bolt = -1},
                O::NoBoltDiameterSelected,
                {{"Text25", " لطفا قطر پيچ را انتخاب کنيد "}},
                resultBoxesAndLength},
        RunCase{"noBoltType",
                {},
                {.boltType = -1},
                O::NoBoltTypeSelected,
                {{"Text25", " لطفا نوع پيچ را انتخاب کنيد "}},
                resultBoxesAndLength},
        RunCase{"shearForceReadAfterSelections",
                {{"Text1", "two"}},
                {},
                O::InvalidNumber,
                {},
                {"Text25", "Label4(5)"}},
        RunCase{"yieldStressReadOnEveryRun",
                {{"Text3", ""}},
                {.beam = -1},
                O::InvalidNumber,
                {},
                {"Text25"}},
        RunCase{
            "plateWidthReadForAngles", {{"Text17", "wide"}}, {}, O::InvalidNumber, {}, {"Text25"}},
        RunCase{"webHeightOnlyForPlateGirder", {{"Text21", ""}}, {}, O::Designed, {}, {}},
        RunCase{"webHeightForPlateGirder",
                {{"Text21", ""}},
                {.beam = 0},
                O::InvalidNumber,
                {},
                {"Text25"}},
        RunCase{"negativeReaction",
                {{"Text1", "-2"}},
                {},
                O::NegativeReaction,
                {{"Text25", " نيروي برشي وارد بر اتصال نبايد منفي باشد لطفا مقدار مثبت وارد کنيد "},
                 {"Label17(1)", ""},
                 {"Label4(5)", ""}},
                resultBoxesAndLength},
        // An overflowing reaction needs an endless bolt line; that message shows no number.
        RunCase{"overflowingReactionNeedsLargerBolt",
                {{"Text1", "1e306"}},
                {},
                O::BoltLineTooLong,
                {},
                {}},
        RunCase{"capacityBeyondFloatRange",
                {{"Text3", "3e38"}},
                {},
                O::OutOfRange,
                {},
                resultBoxesAndLength},
        RunCase{"plateWidthBeyondDesignation",
                {{"Text1", "0"}, {"Text17", "3e38"}},
                {.piece = 0},
                O::OutOfRange,
                {},
                resultBoxesAndLength},
        RunCase{"negativePlateWidthTooWide",
                {{"Text17", "-10"}},
                {.piece = 0},
                O::BoltRowTooWide,
                {},
                {}}),
    [](const auto& info) { return info.param.name; });

TEST(BoltedDesignTest, WorkingValuesOfTheDescribedCases) {
    const BoltedConnectionResult m30 = runBoltedDesign(windowWith({{"Text1", "10"}}, {.bolt = 7}));
    EXPECT_NEAR(m30.boltCapacity, 17563.59, 5e-3);
    EXPECT_DOUBLE_EQ(m30.boltsPerColumnExact, 1.4);
    EXPECT_DOUBLE_EQ(m30.requiredLength, 16);

    const BoltedConnectionResult ten = runBoltedDesign(windowWith({{"Text1", "10"}}, {}));
    EXPECT_DOUBLE_EQ(ten.boltsPerColumnExact, 2.8);
    EXPECT_DOUBLE_EQ(ten.requiredLength, 18.8);

    const BoltedConnectionResult twoColumns = runBoltedDesign(windowWith({}, {.columns = 1}));
    EXPECT_DOUBLE_EQ(twoColumns.boltsPerColumnExact, 0.6);
    EXPECT_DOUBLE_EQ(twoColumns.requiredLength, 5.6);
    EXPECT_EQ(twoColumns.requiredWidth, 14);

    const BoltedConnectionResult plate = runBoltedDesign(windowWith({}, {.piece = 0}));
    EXPECT_DOUBLE_EQ(plate.boltsPerColumnExact, 1.4);
    EXPECT_DOUBLE_EQ(plate.requiredLength, 10.4);
    EXPECT_EQ(plate.shearCapacity, 12288.0f);

    const BoltedConnectionResult thick = runBoltedDesign(
        windowWith({{"Text1", "3"}, {"Text18", "20"}, {"Text17", "15"}},
                   {.beam = 1, .piece = 0, .columns = 2, .bolt = 0, .boltType = 1}));
    EXPECT_NEAR(thick.boltsPerColumnExact, 1.2667, 5e-5);
    EXPECT_NEAR(thick.requiredLength, 7.07, 5e-3);
    EXPECT_EQ(thick.requiredWidth, 14);
    EXPECT_FALSE(thick.hasMinWeldSize);
    EXPECT_EQ(thick.maxWeldSize, 18);
    EXPECT_DOUBLE_EQ(thick.weldForceHorizontal, 1800);
    EXPECT_EQ(thick.weldForceVertical, 300.0f);
    EXPECT_NEAR(thick.weldForce, 1824.83, 5e-3);
    EXPECT_NEAR(thick.weldSizeExact, 18.21, 5e-3);
    EXPECT_EQ(thick.shearCapacity, 11712.0f);

    const BoltedConnectionResult weak = runBoltedDesign(
        windowWith({{"Text1", "8"}}, {.beam = 10, .piece = 1, .bolt = 0, .boltType = 1}));
    EXPECT_DOUBLE_EQ(weak.boltsPerColumnExact, 3.9);
    EXPECT_NEAR(weak.requiredLength, 17.6, 1e-12);
    EXPECT_EQ(weak.requiredWidth, 6);
    EXPECT_NEAR(weak.weldSizeExact, 4.34, 5e-3);
    EXPECT_EQ(weak.weldSize, 4);
    EXPECT_EQ(weak.boltsPerColumn, 4);
    EXPECT_EQ(numberText(weak.shearCapacity), "7718.4");

    const BoltedConnectionResult zero = runBoltedDesign(windowWith({{"Text1", "0"}}, {}));
    EXPECT_EQ(zero.boltsPerColumnExact, 0);
    EXPECT_EQ(zero.requiredLength, 2);
}

TEST(BoltedDesignTest, AngleWithWeldOverTwelveGetsOnlyTheAllAroundNote) {
    // L150x150x15 on IPE 100 with three columns of M12: find a reaction whose weld is 13 mm.
    for (int tenths = 10; tenths < 40; ++tenths) {
        const std::string v = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        const BoltedConnectionResult r = runBoltedDesign(windowWith(
            {{"Text1", v}}, {.beam = 1, .piece = 5, .columns = 2, .bolt = 0, .boltType = 1}));
        if (r.outcome == O::Designed && r.weldSize == 13) {
            EXPECT_EQ(r.allAroundWeldText, allAround);
            EXPECT_EQ(r.penetrationWeldText, "");
            return;
        }
    }
    FAIL() << "no reaction gave a 13 mm weld";
}

TEST(BoltedDesignTest, MessageLengthsCountTheirBlanks) {
    const std::pair<Selection, std::size_t> cases[] = {
        {{.beam = -1}, 30},      {{.piece = -1}, 52},    {{.columns = -1}, 37},
        {{.electrode = -1}, 34}, {{.weldTest = -1}, 33}, {{.bolt = -1}, 29},
        {{.boltType = -1}, 29},
    };
    for (const auto& [selection, length] : cases) {
        EXPECT_EQ(testing::characters(runBoltedDesign(windowWith({}, selection)).messageText),
                  length);
    }
    EXPECT_EQ(testing::characters(oneRow), 108u);
    EXPECT_EQ(testing::characters(largerBolt), 36u);
    EXPECT_EQ(testing::characters(shopNote), 57u);
    EXPECT_EQ(testing::characters(weldLabel), 23u);
    EXPECT_EQ(testing::characters(pieceWeak), 66u);
    EXPECT_EQ(testing::characters(allAround), 40u);
    EXPECT_EQ(testing::characters(penetration), 49u);
}

TEST(BoltedDesignTest, InvalidNumberNamesTheBoxAndWritesNothing) {
    const BoltedConnectionResult r = runBoltedDesign(windowWith({{"Text18", "1e40"}}, {}));
    EXPECT_EQ(r.outcome, O::InvalidNumber);
    EXPECT_EQ(r.invalidBox, "Text18");
    EXPECT_EQ(r.numberError, NumberError::OutOfRange);
    EXPECT_TRUE(boltedWriteBack(r).empty());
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

TEST(BoltedDesignTest, ResultDesignedIntoAgainEqualsAFreshOne) {
    const Window defaults{{}, {}, O::Designed};
    // A 20 mm web plate with its designation and the full-penetration note.
    const Window thickPlate{{{"Text1", "3"}, {"Text18", "20"}, {"Text17", "15"}},
                            {.beam = 1, .piece = 0, .columns = 2, .bolt = 0, .boltType = 1},
                            O::Designed};
    const ReuseCase cases[] = {
        {"boltLineTooLong", defaults, {{{"Text1", "10"}}, {}, O::BoltLineTooLong}},
        {"weakInShearWithItsCaptions",
         defaults,
         {{{"Text1", "8"}}, {.beam = 10, .piece = 1, .bolt = 0, .boltType = 1}, O::WeakInShear}},
        {"webPlateAndAngle", thickPlate, defaults},
        {"twoFailedChecks",
         {{{"Text1", "3"}},
          {.beam = 1, .piece = 5, .columns = 2, .bolt = 0, .boltType = 1},
          O::WeldTooLarge},
         {{}, {.columns = 1}, O::BoltRowTooWide}},
        {"shearForceNotANumber", defaults, {{{"Text1", "two"}}, {}, O::InvalidNumber}},
        {"yieldStressNotANumber", thickPlate, {{{"Text3", ""}}, {}, O::InvalidNumber}},
        {"noBoltType", thickPlate, {{}, {.boltType = -1}, O::NoBoltTypeSelected}},
        {"plateGirderAndNegativeReaction",
         {{}, {.beam = 0}, O::Designed},
         {{{"Text1", "-2"}}, {}, O::NegativeReaction}},
        {"outOfRange", thickPlate, {{{"Text3", "3e38"}}, {}, O::OutOfRange}},
    };
    for (const ReuseCase& c : cases) {
        for (const auto& [earlier, later] :
             {std::pair{&c.first, &c.second}, {&c.second, &c.first}}) {
            SCOPED_TRACE(std::string(c.name) + ": " + std::string(outcomeName(earlier->outcome)) +
                         " then " + std::string(outcomeName(later->outcome)));
            BoltedConnectionResult reused;
            runBoltedDesign(windowWith(earlier->texts, earlier->selection), reused);
            ASSERT_EQ(outcomeName(reused.outcome), outcomeName(earlier->outcome));
            runBoltedDesign(windowWith(later->texts, later->selection), reused);
            const BoltedConnectionResult fresh =
                runBoltedDesign(windowWith(later->texts, later->selection));
            ASSERT_EQ(outcomeName(fresh.outcome), outcomeName(later->outcome));
            EXPECT_EQ(testing::differences(fresh, reused), "");
        }
    }
}

} // namespace
} // namespace shearconn::bolted
