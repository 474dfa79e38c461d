/*
 * Shows one structure at a time, as two strands of text with ticks drawn between them and a line
 * of energy and notes. DrawStructureText or DrawStructureReportText first creates the text items
 * for its layout, and these are then reused for one structure after another. DrawStructures and
 * DrawCrossDimers choose the structure or the reason for having none, and both end in ShowStrands
 * or ShowNoneFound. Ticks and hairpin corners are not among the items: they are views made for
 * each structure, found again by their class and deleted.
 */
#include "primer_gui/PStructurePanel.h"

#include "common/PNumberText.h"
#include "platform/classlib/PWR_CLine.h"
#include "platform/classlib/PWR_CSubview.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/AlignedStructureSearch.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PFalsePrimingProduct.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"
#include "primer/PStructureText.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <typeinfo>
#include <vector>

namespace {

// Indexed by the structure's kind, so the order must stay hairpin, dimer, false priming site.
const char* const kKindNames[] = {"Hairpin", "Dimer", "Site"};
// The longest title that stands on one line in the narrowest panel, Edit Primer's.
constexpr std::size_t kLongestTitle = 45;

// Ticks run from 1 to 12 in their row, which starts 3 above the upper
// strand's bottom; the lower strand starts no higher than where they end.
constexpr UNITS kTickTop = 1;
constexpr UNITS kTickBottom = 12;
constexpr UNITS kTickRowLift = 3;
// How far the ticks reach below the upper strand's bottom: 12 - 3 = 9.
constexpr UNITS kTickReach = kTickBottom - kTickRowLift;

// The global user's environments by number.
constexpr std::size_t kStandard = 1;
constexpr std::size_t kBlueCourier = 2;
constexpr std::size_t kBlackCourier = 3;
constexpr std::size_t kNavyCourier = 4;
constexpr std::size_t kMaroonCourier = 5;

const PWR_CEnvironment& Environment(std::size_t number)
{
    return PCGlobalUser::Current().GetEnvironment(number);
}

// Takes a copy, so the global user's shared environment keeps its own setting.
PWR_CEnvironment Transparent(PWR_CEnvironment environment)
{
    environment.SetOpaqueText(false);
    return environment;
}

// The Symbol font shows the letter D as a capital delta, which with the label beside it reads as
// the free energy's sign.
PWR_CEnvironment DeltaEnvironment()
{
    PWR_CEnvironment environment = Environment(kStandard);
    environment.SetFont(PCGlobalUser::Current().GetSymbol());
    return environment;
}

PWR_CEnvironment EnergyEnvironment()
{
    PWR_CEnvironment environment = Environment(kStandard);
    environment.SetForegroundColor(COLOR_BLUE);
    return environment;
}

PWR_CEnvironment NotesEnvironment()
{
    PWR_CEnvironment environment = Environment(kStandard);
    environment.SetFont(PCGlobalUser::Current().GetSmallBoldHelvetica());
    return environment;
}

PWR_CEnvironment TickAnchorEnvironment()
{
    PWR_CEnvironment environment = Transparent(Environment(kBlueCourier));
    environment.SetForegroundColor(COLOR_BLACK);
    return environment;
}

PWR_CEnvironment DottedPen()
{
    PWR_CEnvironment environment = Environment(kStandard);
    environment.SetPenColor(COLOR_BLACK);
    environment.SetPenWidth(1);
    environment.SetPenPattern(PAT_SOLID);
    environment.SetPenStyle(P_DOT);
    return environment;
}

PWR_CText* Make(PWR_CSubview& enclosure, UNITS x, UNITS y, const std::string& text,
                const PWR_CEnvironment& environment)
{
    return new PWR_CText(&enclosure, PWR_CPoint(x, y), text, environment);
}

void SetText(PWR_CText* item, const std::string& text, const PWR_CEnvironment& environment)
{
    item->SetEnvironment(environment);
    item->SetText(text);
}

// Header items 0 to 4 at the rows both layouts share.
void MakeStrandItems(PWR_CSubview& strands, PStructurePanel::Items& items, UNITS x, UNITS upperTop,
                     UNITS spareTop, UNITS anchorLift, UNITS lowerLift)
{
    using P = PStructurePanel;
    // Transparent text, because the strand items overlap one another and the ticks, and opaque
    // backgrounds would blot out their neighbours.
    const PWR_CEnvironment strand = Transparent(Environment(kBlackCourier));
    items[P::kUpperStrand] = Make(strands, x, upperTop, " ", strand);
    items[P::kUpperSpare] = Make(strands, x, spareTop, "", strand);
    const UNITS upperBottom = items[P::kUpperStrand]->GetFrame().bottom;
    items[P::kTickAnchor] = Make(strands, x, upperBottom - anchorLift, " ", TickAnchorEnvironment());
    // The lower strand starts below the ticks, however short the font's lines
    // are; the loop mark keeps to the middle of the gap.
    const UNITS lowerTop = std::max(items[P::kTickAnchor]->GetFrame().bottom - lowerLift, upperBottom + kTickReach);
    // How far the lower strand was pushed down to clear the ticks; 0 with a tall enough font. In
    // the panel layout, an anchor 16 high would put the strand 5 below the upper one's bottom. It
    // is held at 9, so lowered is 4 and the loop mark moves down by half of that, 2.
    const UNITS lowered = lowerTop - (items[P::kTickAnchor]->GetFrame().bottom - lowerLift);
    items[P::kLoopMark] = Make(strands, x - 1, upperBottom - 6 + lowered / 2, "", strand);
    items[P::kLowerStrand] = Make(strands, x, lowerTop, "", strand);
    items[P::kLowerSpare] = Make(strands, x, lowerTop, "", strand);
}

// Deletes the enclosure's own children of a class, not those nested deeper. With exactClass, views
// of classes derived from Wanted are spared; without it they go too. The views are gathered first
// so that no deletion happens while the list of subviews is being walked.
template <typename Wanted>
void DeleteDirect(PWR_CSubview& enclosure, bool exactClass)
{
    std::vector<PWR_CView*> doomed;
    for (PWR_CView* view : enclosure.GetSubviews()) {
        const bool wanted = exactClass ? typeid(*view) == typeid(Wanted) : dynamic_cast<Wanted*>(view) != nullptr;
        if (wanted)
            doomed.push_back(view);
    }
    for (PWR_CView* view : doomed)
        delete view;
}

bool StartsWithBar(const RWCString& line)
{
    return !line.str().empty() && line.str().front() == '|';
}

}  // namespace

void PStructurePanel::DrawStructureText(PWR_CSubview& strandView, Items& items, PWR_CSubview& headerView)
{
    items[kTitle] = Make(headerView, 5, 0, "", Environment(kStandard));
    items[kDelta] = Make(headerView, 5, 18, "D", DeltaEnvironment());
    items[kLabel] = Make(headerView, items[kDelta]->GetFrame().right, 17, "G = ", Environment(kStandard));
    items[kEnergy] = Make(headerView, items[kLabel]->GetFrame().right + 2, 17, "", EnergyEnvironment());
    items[kNotes] = Make(headerView, 74, 17, "", NotesEnvironment());
    // The strands go into a view of their own here, while the report layout puts everything into
    // one entry; DrawCorner tells the layouts apart by that.
    MakeStrandItems(strandView, items, 6, 0, 5, 3, 8);
}

void PStructurePanel::DrawStructureReportText(PWR_CSubview& entry, Items& items)
{
    items[kTitle] = Make(entry, 5, 0, "", Environment(kStandard));
    items[kDelta] = Make(entry, 5, 17, "D", DeltaEnvironment());
    items[kLabel] = Make(entry, items[kDelta]->GetFrame().right, 17, "G=", Environment(kStandard));
    items[kEnergy] = Make(entry, items[kLabel]->GetFrame().right + 8, 17, "", EnergyEnvironment());
    // Placed from the right edge of an energy item that is still empty, so the 40 is the room left
    // for the number.
    items[kNotes] = Make(entry, items[kEnergy]->GetFrame().right + 40, 17, "", NotesEnvironment());
    MakeStrandItems(entry, items, 8, 32, 34, 5, 6);
}

// Builds the text after the energy in a fixed order: unit, Tm if there is one, 3' flag, product
// size. A false priming site might read " [kcals/mol], Tm = 41.5 °C (3' Site); Product = 350". The
// product size is ignored for the other kinds.
std::string PStructurePanel::Notes(int kind, const PStructure& structure, int productSize)
{
    std::string notes = " [kcals/mol]" + MeltingNote(structure);
    if (structure.GetThreePrimeFlag())
        notes += std::string(" (3' ") + kKindNames[kind] + ")";
    if (kind == PStructureText::falsePrimingSite)
        notes += "; Product = " + std::to_string(productSize);
    return notes;
}

// The structure's Tm where the model gives one (the unified model's alignment).
std::string PStructurePanel::MeltingNote(const PStructure& structure)
{
    const std::optional<float> tm = structure.GetMeltingTemperature();
    // The escape takes exactly four hex digits, so the C after them is a letter of its own.
    return tm ? ", Tm = " + PNumberText::Of("%.1f", double(*tm)) + " \u00B0C" : "";
}

// Fills the items with structure number index of the primer's list for that kind; index must lie
// within the list unless the list is empty or absent. The title is written for index 0 only, and
// for later ones it keeps the text it has.
void PStructurePanel::DrawStructures(const Items& items, PCPrimer& primer, int kind, int index,
                                     const PPair* currentPair, int firstBaseNumber)
{
    const RWSortedVector* list = primer.GetStructures(kind);
    if (!list || list->isEmpty()) {
        // An empty list can also mean that the primer could not be aligned, so that reason is
        // shown in preference to "No ... Found".
        const std::string unaligned = Unaligned({&primer});
        ShowNoneFound(items, unaligned.empty() ? std::string("No ") + kKindNames[kind] + "s Found" : unaligned);
        return;
    }
    PStructure& structure = *static_cast<PStructure*>(list->at(std::size_t(index)));
    if (index == 0)
        items[kTitle]->SetText(std::string("Most Stable ") + kKindNames[kind] + ":");
    const int productSize = kind == PStructureText::falsePrimingSite && currentPair
                                ? PFalsePrimingProduct::Size(structure, primer, *currentPair, firstBaseNumber)
                                : 0;
    ShowStructure(items, structure, kind, primer.GetStrand() != 0, productSize);
    items[kTitle]->GetEnclosure()->DrawNow();
}

// Gives the first refusal among the primers, in the order passed, or an empty text. Missing
// primers are passed over, so half a pair may be given. Under any model but the unified one the
// answer is empty without a look at the sequences.
std::string PStructurePanel::Unaligned(const std::vector<const PCPrimer*>& primers)
{
    if (PAnalysisSettings::Current().GetConditions().model != ThermodynamicModel::unified)
        return {};
    for (const PCPrimer* primer : primers)
        if (primer != nullptr)
            if (std::string refusal = AlignedStructureSearch::Refusal(primer->GetSequence().str()); !refusal.empty())
                return refusal;
    return {};
}

void PStructurePanel::ShowNoneFound(const Items& items, const std::string& title)
{
    for (PWR_CText* item : items)
        item->SetText("");
    // A reason as long as a sentence takes the energy's line too: the panels are narrow.
    const std::size_t cut = title.size() > kLongestTitle ? title.find(' ', title.size() / 2) : std::string::npos;
    items[kTitle]->SetText(title.substr(0, cut));
    if (cut != std::string::npos)
        items[kLabel]->SetText(title.substr(cut + 1));
    DeleteCorners(items);
    DeleteTickRows(items);
    items[kTitle]->GetEnclosure()->DrawNow();
}

void PStructurePanel::ShowStructure(const Items& items, PStructure& structure, int kind, bool sense,
                                    int productSize)
{
    char energy[32];
    std::snprintf(energy, sizeof energy, "%.1f ", double(structure.GetFreeEnergy()));
    items[kDelta]->SetText("D");
    items[kLabel]->SetText("G =");
    items[kEnergy]->SetText(energy);
    items[kNotes]->SetText(Notes(kind, structure, productSize));
    ShowStrands(items, structure, kind, sense, sense);
}

void PStructurePanel::ShowStrands(const Items& items, PStructure& structure, int kind, bool upperSense,
                                  bool lowerSense)
{
    const bool hairpin = kind == PStructureText::hairpin;
    const PWR_CEnvironment upper = Transparent(Environment(upperSense ? kNavyCourier : kMaroonCourier));
    const PWR_CEnvironment lower = Transparent(Environment(lowerSense ? kNavyCourier : kMaroonCourier));
    SetText(items[kUpperStrand], structure.GetLine1().str(), upper);
    items[kUpperSpare]->SetText("");
    if (hairpin)
        DrawCorner(items, true);
    const bool bent = StartsWithBar(structure.GetLine4());
    SetText(items[kLoopMark], structure.GetLine4().str(), bent ? Transparent(Environment(kBlackCourier)) : upper);
    PStructureText::MarkBend(structure);
    items[kTickAnchor]->SetText("");
    DeleteTickRows(items);
    DrawTickRow(items, structure, kind);
    SetText(items[kLowerStrand], structure.GetLine2().str(), lower);
    items[kLowerSpare]->SetText("");
    if (hairpin)
        DrawCorner(items, false);
    else
        DeleteCorners(items);
}

// Without a list of its own the caller gets the pair's cross dimers, and without members the
// pair's two primers are asked why nothing was aligned. As in DrawStructures, index must lie
// within a list that is not empty.
void PStructurePanel::DrawCrossDimers(const Items& items, const PPair& pair, const RWSortedVector* list,
                                      std::size_t index, const std::vector<const PCPrimer*>& members)
{
    const RWSortedVector* dimers = list ? list : pair.GetCrossDimers();
    if (!dimers || dimers->isEmpty()) {
        const std::string unaligned =
            Unaligned(members.empty() ? std::vector<const PCPrimer*>{pair.GetSense(), pair.GetAntisense()} : members);
        ShowNoneFound(items, unaligned.empty() ? "No Cross Dimers Found" : unaligned);
        return;
    }
    // A copy: drawing marks the bend of a structure, and the list is not ours to change.
    PStructure dimer(*static_cast<const PStructure*>(dimers->at(index)));
    if (index == 0)
        items[kTitle]->SetText("Most Stable Cross Dimer:");
    char energy[32];
    std::snprintf(energy, sizeof energy, "%.1f ", double(dimer.GetFreeEnergy()));
    items[kDelta]->SetText("D");
    items[kLabel]->SetText("G =");
    items[kEnergy]->SetText(energy);
    items[kNotes]->SetText(" [kcals/mol]" + MeltingNote(dimer) + (dimer.GetThreePrimeFlag() ? " (3' Cross Dimer)" : ""));
    // Each strand gets its own colour here, since the two may come from different primers: a
    // marker other than 0 means navy. The dimer kind keeps hairpin corners from being drawn and
    // has any left from before removed.
    ShowStrands(items, dimer, PStructureText::dimer, dimer.GetFirstMarker() != 0, dimer.GetSecondMarker() != 0);
    items[kTitle]->GetEnclosure()->DrawNow();
}

// Draws an upright of 8 and an arm of 4 to its right, which together close one end of a hairpin.
// In the panel the upper corner runs from (8, 15) up to (8, 7) and across to (12, 7). The lower
// one is its mirror image, hung from the loop mark: with that mark's bottom at 30, it runs from 27
// down to 35 and then across.
void PStructurePanel::DrawCorner(const Items& items, bool upper)
{
    PWR_CSubview& enclosure = *items[kUpperSpare]->GetEnclosure();
    // Title and strands share one enclosure in the report layout only.
    const bool report = items[kTitle]->GetEnclosure() == &enclosure;
    const UNITS x = report ? 10 : 8;
    const UNITS top = upper ? (report ? 39 : 7) : items[kLoopMark]->GetFrame().bottom - 3;
    const UNITS bottom = upper ? (report ? 47 : 15) : top + 8;
    const UNITS corner = upper ? top : bottom;
    new PWR_CLine(&enclosure, PWR_CPoint(x, upper ? bottom : top), PWR_CPoint(x, corner));
    new PWR_CLine(&enclosure, PWR_CPoint(x, corner), PWR_CPoint(x + 4, corner));
}

void PStructurePanel::DeleteCorners(const Items& items)
{
    // Tick lines survive this, because they are children of their row and not of the enclosure.
    DeleteDirect<PWR_CLine>(*items[kUpperSpare]->GetEnclosure(), false);
}

void PStructurePanel::DeleteTickRows(const Items& items)
{
    // Exact class, because a tick row is a plain PWR_CSubview and views of derived classes in the
    // same enclosure must stay. A plain subview added there for another purpose would be deleted
    // as well.
    DeleteDirect<PWR_CSubview>(*items[kTickAnchor]->GetEnclosure(), true);
}

void PStructurePanel::DrawTickRow(const Items& items, const PStructure& structure, int kind)
{
    PWR_CSubview& enclosure = *items[kTickAnchor]->GetEnclosure();
    const UNITS top = items[kUpperStrand]->GetFrame().bottom - kTickRowLift;
    auto* row = new PWR_CSubview(&enclosure, PWR_CRect(items[kLoopMark]->GetFrame().left + 4, top,
                                                       enclosure.GetFrame().right, top + 30));
    const bool bent = kind == PStructureText::hairpin && StartsWithBar(structure.GetLine4());
    const bool hairpin = kind == PStructureText::hairpin;
    // The strands are plain text: a column is as wide as the font sets its letters.
    const float pitch = PCGlobalUser::Current().GetCourierPitch();
    const std::string& marks = structure.GetLine3().str();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // Rounds the whole distance, not the pitch, so that errors do not add up along the strand.
        // At a pitch of 7.2, column 30 stands at 216, where a pitch rounded to 7 would put it at
        // 210, almost a letter off.
        const auto x = UNITS(std::lround(float(i) * pitch));
        const UNITS shift = bent ? 1 : 0;
        if (bent && i == 0)
            new PWR_CLine(row, PWR_CPoint(0, kTickTop), PWR_CPoint(0, kTickBottom));
        else if (marks[i] == '|' && (i > 0 || !hairpin))
            new PWR_CLine(row, PWR_CPoint(x + shift, kTickTop), PWR_CPoint(x + shift, kTickBottom));
        if (marks[i] != ' ' && marks[i] != '|') {
            auto* dotted = new PWR_CLine(row, PWR_CPoint(x + shift, kTickTop), PWR_CPoint(x + shift, kTickBottom));
            dotted->SetEnvironment(DottedPen());
        }
    }
    // The height of 30 given above was provisional; the row is fitted once its ticks are in it.
    row->SizeToFit();
}
