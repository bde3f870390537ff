#pragma once
// The limit-state check to AISC 360-16 Chapter J that both designers run beside the verdict of
// their allowable-stress method: its settings, and the record it answers with.
//
// How the pieces fit: welded/code_check.h and bolted/code_check.h take a design's input and
// result records, rebuild the connection the method designed, and work out each limit state's
// strength with the limit-state library (limitstate/). Each limit state becomes a CodeCheckRow
// made here by strengthRow or detailingRow; concludeCodeCheck then picks the governing row and
// the verdict. The calculation sheet, the batch command's steps and the schedules read the
// record; the fixed English and Persian texts of its rows, notes and verdicts are here.
//
// Units of the record: forces in kg (kgf, 1 kgf = 9.80665 N), lengths in mm, the steel's Fy and
// Fu in kg/cm2 as the engineer types them, electrode and bolt strengths in MPa as AISC 360-16
// defines them. Standard library only.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn {

// What the check needs beyond the design's own records.
struct CodeCheckSettings {
    // LRFD load factor on the reaction V when no factored reaction is given. A factor that is
    // not a positive number is replaced by the default.
    double loadFactor = 1.5;
    // Factored reaction Vu (kg), e.g. a schedule's Vu column: when given, Ru = Vu.
    std::optional<double> factoredReaction{};
    // Fu (kg/cm2) of a steel whose Fy is not one of St37, St44 and St52 (a schedule's Fu column
    // or the settings file). The three grades always take their own Fu.
    std::optional<double> tensileStrength{};
    // Bolt threads excluded from the shear plane (Table J3.2 "X"); by default they are included
    // ("N"), as they are in a bolt of ordinary length through two thin plies.
    bool threadsExcluded = false;
    // Thickness (mm) of the main member's web or the column where the shop weld or weld B lands
    // (a schedule's "support tw" column or the settings file). Not an input of the windows;
    // without it the base metal of the support is not checked.
    std::optional<double> supportThickness{};
};

enum class FactoredReactionSource {
    Given,      // Ru = the Vu given in the settings
    LoadFactor, // Ru = load factor x V
};

// Required strengths (kg). A negative reaction (an uplift) is checked by its magnitude: every
// limit state here is symmetric about the horizontal axis of the connection.
struct CheckDemand {
    double ra = 0; // ASD: the reaction V as typed
    double ru = 0; // LRFD
    FactoredReactionSource ruSource = FactoredReactionSource::LoadFactor;
    double loadFactor = 1.5; // the factor Ru was found with (ruSource LoadFactor)
};

enum class TensileStrengthSource {
    SteelGrade, // Fy is that of St37, St44 or St52
    Given,      // from CodeCheckSettings::tensileStrength
    Missing,    // no Fu: rupture, bearing and block shear are not checked
};

enum class WebThicknessSource {
    IpeTable,    // an IPE beam: its own web
    ParentIpe,   // a CPE beam: the web of the IPE it is cut from
    PlateGirder, // the plate girder's tw box
    Missing,     // the plate girder's tw is not a positive number
};

// The materials and the beam web the check used.
struct CheckMaterials {
    double yieldStress = 0;                  // Fy, kg/cm2 (as typed)
    std::optional<double> tensileStrength{}; // Fu, kg/cm2
    TensileStrengthSource tensileStrengthSource = TensileStrengthSource::Missing;
    std::string_view steelGrade;          // "St37", "St44", "St52"; empty for another Fy
    double electrodeStrength = 0;         // FEXX, MPa (E60/E70/E80: 60/70/80 ksi)
    std::string_view electrode;           // "E60", "E70", "E80"
    std::optional<double> webThickness{}; // tw of the secondary beam, mm
    WebThicknessSource webThicknessSource = WebThicknessSource::Missing;
    std::string_view webSection; // "IPE200" for an IPE or CPE beam
    // The main member's web or the column at the shop weld or weld B, mm (from the settings).
    std::optional<double> supportThickness{};
    // The bolts of a bolted connection (grade empty for a welded one).
    std::string_view boltGrade;       // "8.8", "10.9", "A325", "A490"
    double boltTensileStrength = 0;   // Fu of the bolt, MPa
    double boltShearStress = 0;       // Fnv, MPa (Table J3.2)
    bool boltThreadsExcluded = false; // threads excluded from the shear plane
};

// A strength row sets a limit state's strength against Ru and Ra. A detailing row sets a
// provided dimension against the code's limit; its ratio is written so that <= 1 passes
// (required / provided for a minimum, provided / allowed for a maximum).
enum class RowKind { Strength, Detailing };

enum class RowState {
    Satisfied,
    NotSatisfied,
    NotChecked, // a value it needs is missing (see the note); the verdict says so
};

// Why a row has no ratio or was not checked, or what else it needs said.
enum class RowNote {
    None,
    NoTensileStrength,  // Fu unknown for this Fy
    NoYieldStress,      // Fy not a positive number
    NoWebThickness,     // the beam's tw not a positive number
    SingleBolt,         // one bolt cannot resist the moment: at least two are needed
    NoBolts,            // the method's bolts per column round to none
    WeldNotSized,       // the design stopped before it sized this weld
    NoWeld,             // a weld of size zero
    NotConverged,       // the instantaneous-centre search failed
    NoNetSection,       // the bolt holes take the whole net section
    BoltOutsidePiece,   // the top bolt lies beyond the end of the piece
    NoSupportThickness, // the support's thickness is not given (schedule or settings)
};

// The fixed texts of a limit state.
struct RowText {
    std::string_view id;          // "boltGroup", "weldA", ...
    std::string_view clause;      // "J3.6 / J3.10", "J4.2(a)", ...
    std::string_view name;        // short, in English
    std::string_view persianName; // short, in Persian
    RowKind kind = RowKind::Strength;
};

struct CodeCheckRow {
    std::string_view id;
    std::string_view clause;
    std::string_view name;
    std::string_view persianName;
    RowKind kind = RowKind::Strength;
    RowState state = RowState::NotChecked;
    RowNote note = RowNote::None;
    // Strength rows: nominal strength Rn, LRFD design strength phi Rn and ASD allowable
    // strength Rn / Omega (kg), with the factors. Absent on detailing rows and rows not checked.
    std::optional<double> nominal;
    std::optional<double> design;
    std::optional<double> allowable;
    double phi = 0;
    double omega = 0;
    // Strength rows: the required strengths (kg), the same on every row of one check.
    std::optional<double> ru;
    std::optional<double> ra;
    // Detailing rows: the provided dimension and the code's limit (mm) of the sub-check that
    // governs the row.
    std::optional<double> provided;
    std::optional<double> required;
    // Ru / phi Rn and Ra / (Rn / Omega); on detailing rows both the same ratio. Absent when no
    // ratio can be formed (no strength, no bolt, no weld), never infinite or NaN.
    std::optional<double> ratioLrfd;
    std::optional<double> ratioAsd;

    [[nodiscard]] bool ok() const { return state == RowState::Satisfied; }
    // The larger of the two ratios, if there is one.
    [[nodiscard]] std::optional<double> ratio() const;
};

enum class CheckVerdict {
    Satisfied,     // every limit state checked and satisfied
    NotSatisfied,  // a limit state is not satisfied
    NotAllChecked, // satisfied where checked, but some limit states were not checked
};

struct CodeCheck {
    // False when the design did not get as far as a defined connection (a missing selection,
    // a bolt line that does not fit, ...): nothing else here is filled.
    bool performed = false;
    CheckDemand demand;
    CheckMaterials materials;
    std::vector<CodeCheckRow> rows; // in the order the sheet shows them
    // The row furthest beyond, or nearest to, its limit: a failed row without a ratio first,
    // then the largest ratio; detailing rows only when they fail. Absent when no strength row
    // has a ratio and none failed.
    std::optional<std::size_t> governing;
    CheckVerdict verdict = CheckVerdict::NotAllChecked;
    // The allowable-stress method designed the connection ("ok") but a limit state fails.
    bool methodOkButFails = false;

    [[nodiscard]] const CodeCheckRow* row(std::string_view id) const;
    [[nodiscard]] const CodeCheckRow* governingRow() const;
};

// Ra and Ru for the reaction `reactionKg` (kg) under the settings.
[[nodiscard]] CheckDemand checkDemand(double reactionKg, const CodeCheckSettings& settings);

// Fy, Fu and the beam's web for the typed Fy, the List1 entry `beamIndex` (the plate girder's
// web `plateGirderWebThickness`, mm) and the settings. The electrode is left to the designer.
[[nodiscard]] CheckMaterials checkMaterials(float yieldStress, int beamIndex,
                                            float plateGirderWebThickness,
                                            const CodeCheckSettings& settings);

// A length the designers hold in cm as a 32-bit float, in mm without the float's last digits
// (0.6f cm is 6 mm, not 6.0000002 mm, so that tables keyed by thickness read it right).
[[nodiscard]] double centimetresToMm(double cm);

// A strength row from Rn (kg) with its phi and Omega. The row fails when Ru > phi Rn or
// Ra > Rn / Omega; with no strength (Rn = 0) there is no ratio and it fails if there is demand.
[[nodiscard]] CodeCheckRow strengthRow(const RowText& text, double nominalKg, double phi,
                                       double omega, const CheckDemand& demand,
                                       RowNote note = RowNote::None);

// A strength row that cannot be satisfied and has no ratio (a single bolt under a moment).
[[nodiscard]] CodeCheckRow unsatisfiedRow(const RowText& text, RowNote note);

// A row that was not checked, and why.
[[nodiscard]] CodeCheckRow notCheckedRow(const RowText& text, RowNote note);

// One sub-check of a detailing row: a provided dimension against a minimum or a maximum (mm).
struct DetailingLimit {
    double provided = 0;
    double limit = 0;
    bool isMaximum = false; // limit is the largest allowed value, else the smallest
};

// A detailing row from its sub-checks: the ratio of each is limit / provided for a minimum and
// provided / limit for a maximum, and the row takes the largest. A minimum against a provided
// dimension that is not positive has no ratio and fails (with `noRatioNote`).
[[nodiscard]] CodeCheckRow detailingRow(const RowText& text, std::span<const DetailingLimit> limits,
                                        RowNote noRatioNote = RowNote::None);

// Fills governing, verdict and methodOkButFails from the rows; `methodSaysOk` is true when the
// allowable-stress method designed the connection (outcome Designed).
void concludeCodeCheck(CodeCheck& check, bool methodSaysOk);

enum class Language { English, Persian };

[[nodiscard]] std::string_view noteText(RowNote note, Language language);
[[nodiscard]] std::string_view verdictText(CheckVerdict verdict, Language language);
// The verdict in one sentence; where some limit states were not checked, it names them:
// "... were not checked: main member base metal at the weld".
[[nodiscard]] std::string verdictSentence(const CodeCheck& check, Language language);
// "The allowable-stress design says ok, but ..." in one sentence.
[[nodiscard]] std::string_view methodOkButFailsText(Language language);
// The heading of the sheet's section.
[[nodiscard]] std::string_view codeCheckHeading(Language language);

// The limit states of both designers, with their clauses of AISC 360-16 and their names.
namespace checkrows {
inline constexpr RowText boltGroup{"boltGroup", "J3.6 / J3.10",
                                   "bolt group: shear, bearing and tear-out",
                                   "گروه پيچ: برش، لهيدگي و پارگي سوراخ"};
inline constexpr RowText pieceShearYielding{"pieceShearYielding", "J4.2(a)",
                                            "shear yielding of the angle or plate",
                                            "تسليم برشي مقطع کل نبشي يا ورق"};
inline constexpr RowText pieceShearRupture{"pieceShearRupture", "J4.2(b)",
                                           "shear rupture of the angle or plate (net section)",
                                           "گسيختگي برشي مقطع خالص نبشي يا ورق"};
inline constexpr RowText pieceBlockShear{
    "pieceBlockShear", "J4.3", "block shear of the angle or plate", "گسيختگي قالبي نبشي يا ورق"};
inline constexpr RowText supportWeld{"supportWeld", "J2.4", "shop weld to the main member",
                                     "جوش نبشي يا ورق به جان تير اصلي"};
inline constexpr RowText angleShearYielding{"angleShearYielding", "J4.2(a)",
                                            "shear yielding of the angles", "تسليم برشي نبشي ها"};
inline constexpr RowText angleShearRupture{"angleShearRupture", "J4.2(b)",
                                           "shear rupture of the angles", "گسيختگي برشي نبشي ها"};
inline constexpr RowText weldA{"weldA", "J2.4", "weld A: angles to the beam web",
                               "جوش A: نبشي به جان تير فرعي"};
inline constexpr RowText weldB{"weldB", "J2.4", "weld B: angles to the main member",
                               "جوش B: نبشي به جان تير اصلي"};
inline constexpr RowText beamWebAtWeldA{"beamWebAtWeldA", "J4.2(b)",
                                        "beam web base metal at weld A",
                                        "فلز پايه جان تير فرعي در محل جوش A"};
// Base metal at the fillet welds (J2.4 with J4.2(b)): 0.60 Fu t over the weld group's
// equivalent length Leq, shared among the welds on that plate, i.e. the weld group's strength
// times 0.60 Fu t / (welds on the plate x 0.60 FEXX x 0.707 w).
inline constexpr RowText angleAtWeldA{"angleAtWeldA", "J4.2(b)", "angle base metal at weld A",
                                      "فلز پايه نبشي در محل جوش A"};
inline constexpr RowText angleAtWeldB{"angleAtWeldB", "J4.2(b)", "angle base metal at weld B",
                                      "فلز پايه نبشي در محل جوش B"};
inline constexpr RowText pieceAtSupportWeld{"pieceAtSupportWeld", "J4.2(b)",
                                            "angle or plate base metal at the shop weld",
                                            "فلز پايه نبشي يا ورق در محل جوش به تير اصلي"};
inline constexpr RowText supportAtWeld{"supportAtWeld", "J4.2(b)",
                                       "main member base metal at the weld",
                                       "فلز پايه تير اصلي يا ستون در محل جوش"};
inline constexpr RowText boltSpacing{"boltSpacing", "J3.3", "minimum bolt spacing",
                                     "حداقل فاصله مرکز به مرکز پيچ ها", RowKind::Detailing};
inline constexpr RowText boltEdgeDistance{"boltEdgeDistance", "Table J3.4M",
                                          "minimum edge distance", "حداقل فاصله پيچ تا لبه",
                                          RowKind::Detailing};
inline constexpr RowText weldSizeLimits{"weldSizeLimits", "Table J2.4 / J2.2b",
                                        "fillet weld size limits", "حداقل و حداکثر بعد جوش گوشه",
                                        RowKind::Detailing};
} // namespace checkrows

} // namespace shearconn
