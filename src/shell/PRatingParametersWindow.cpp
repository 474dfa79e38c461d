#include "shell/PRatingParametersWindow.h"

#include "common/PNumberText.h"
#include "store/PPreferences.h"
#include "shell/PSequenceDocument.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_app.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPictureIds.h"

#include <cstdlib>
#include <span>

namespace {

constexpr long kRatingParametersHelpTopic = 13;
constexpr long kDefaultsImage = 2005;
constexpr long kHelpImage = 902;
constexpr UNITS kFieldWidth = 30;
constexpr UNITS kRowGap = 8;
constexpr std::size_t kSlots[] = {PPreferences::kDimerWeightSlot, PPreferences::kHairpinWeightSlot,
                                  PPreferences::kFalsePrimingWeightSlot, PPreferences::kCrossDimerWeightSlot};
constexpr std::array<float, PRatingParametersWindow::WeightCount> kDefaultWeights = {1.7f, 1.4f, 1.5f, 1.3f};

// A piece of a formula row: text in the dialog font, text in the Symbol font (the delta and
// the multiplication signs) or a weight field. Each starts where the one before ends.
enum class Kind { Text, Symbol, Field };
struct Piece {
    Kind kind;
    const char* text;
    UNITS dx = 0;
    UNITS dy = 0;
    int weight = 0;
};

constexpr Piece Text(const char* text, UNITS dx = 0) { return {Kind::Text, text, dx}; }
constexpr Piece Symbol(const char* text, UNITS dy = 0) { return {Kind::Symbol, text, 0, dy}; }
constexpr Piece Field(int weight, UNITS dx = 0) { return {Kind::Field, "", dx, -2, weight}; }

using W = PRatingParametersWindow::Weight;
constexpr Piece kSingleFirst[] = {
    Text("  Rating = 100 -  ( ( "), Symbol("D"), Text("G "), Text("(Dimer) "), Symbol("* ", 2), Field(W::Dimer),
    Text(")  +  ", 2), Text("( "), Symbol("D"), Text("G "), Text("(Hairpin) "), Symbol("* "), Field(W::Hairpin),
    Text(") +", 3)};
constexpr Piece kSingleSecond[] = {Text("( "),   Symbol("D"), Text("G "), Text("(False Priming) "),
                                   Symbol("* "), Field(W::FalsePriming), Text(" ) ) ")};
constexpr Piece kPairFirst[] = {Text("Rating = (Average of sense & anti-sense primer rating - (Tm "), Symbol(" * "),
                                Text(" 1.7 )) -")};
constexpr Piece kPairSecond[] = {Text(" ( "), Symbol("D"), Text("G (CrossDimer)"), Symbol(" * "),
                                 Field(W::CrossDimer, 1), Text(" )")};

constexpr UNITS kBelowRowBefore = -1;
struct ParameterRow {
    int panel;
    UNITS x;
    UNITS y;
    std::span<const Piece> pieces;
};
// Both panels' first rows start below their captions.
constexpr ParameterRow kRatingParametersRows[] = {{0, 5, 18, kSingleFirst},
                         {0, 70, kBelowRowBefore, kSingleSecond},
                         {1, 5, 18, kPairFirst},
                         {1, 60, kBelowRowBefore, kPairSecond}};

} // namespace

PRatingParametersWindow::PRatingParametersWindow(PSequenceDocument& document)
    : PWR_PCWindow(&document, MakeScreenRect(455, 228), "Rating Parameters", WSF_NONE, W_MODAL,
                   CommandIds::kMainMenuBar, PWR_CGlobalClassLib::GetTaskWindow()),
      sequenceDocument(document)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    if (const PPreferences* current = PPreferences::GetCurrent())
        SetPreferences(*current);
    BuildButtons(BuildFormulas()->GetFrame());
    std::array<float, WeightCount> weights = kDefaultWeights;
    if (workingCopy) {
        for (std::size_t weight = 0; weight < WeightCount; ++weight)
            weights[weight] = workingCopy->ratingWeights[kSlots[weight]];
    }
    ShowWeights(weights);
    fields[Dimer]->SetKeyFocus();
    DrawNow();
    DoModal();
}

PRatingParametersWindow::~PRatingParametersWindow() = default;

void PRatingParametersWindow::SetPreferences(const PPreferences& preferences)
{
    workingCopy = std::make_unique<PPreferences>(preferences);
}

// Builds both panels with their formula rows; returns the lower panel.
PWR_CSubview* PRatingParametersWindow::BuildFormulas()
{
    PWR_CRect frame = GetLocalFrame();
    const PWR_CRect single(frame.left + 5, frame.top + 5, frame.right - 5, frame.bottom - 5 - 125);
    const PWR_CRect pair(single.left, single.bottom + 10, single.right, single.bottom + 10 + 78);
    PWR_CSubview* panels[] = {new PWR_PShadowRect(this, single, "Single Primer Rating Formula:"),
                              new PWR_PShadowRect(this, pair, "Primer Pair Rating Formula:")};
    PWR_CEnvironment symbol = panels[0]->GetEnvironment();
    symbol.SetFont(PCGlobalUser::Current().GetSymbol());
    UNITS rowBottom = 0;
    for (const ParameterRow& row : kRatingParametersRows) {
        PWR_CSubview* panel = panels[row.panel];
        const UNITS y = row.y == kBelowRowBefore ? rowBottom + kRowGap : row.y;
        UNITS x = row.x;
        for (const Piece& piece : row.pieces) {
            const PWR_CPoint at(x + piece.dx, y + piece.dy);
            PWR_CView* view = nullptr;
            if (piece.kind == Kind::Field) {
                auto* field = new PWR_PNLineText(panel, PWR_CRect(at.x, at.y, at.x + kFieldWidth, at.y + 20), "", 3);
                field->SetValidation("[0-9]?[.]?[0-9]?", 1.0, 2.0, true);
                fields[static_cast<std::size_t>(piece.weight)] = field;
                view = field;
            } else if (piece.kind == Kind::Symbol) {
                view = new PWR_CText(panel, at, piece.text, symbol);
            } else {
                view = new PWR_CText(panel, at, piece.text);
            }
            x = view->GetFrame().right;
            rowBottom = view->GetFrame().bottom;
        }
    }
    return panels[1];
}

void PRatingParametersWindow::BuildButtons(const PWR_CRect& above)
{
    UNITS x = 30;
    for (const auto& [image, command] :
         {std::pair{kDefaultsImage, CommandIds::kDefaultsCommand}, std::pair{PPictureIds::kOkButton, CommandIds::kOkCommand},
          std::pair{PPictureIds::kCancelButton, NULLcmd}, std::pair{kHelpImage, CommandIds::kHelpCommand}}) {
        auto* button = new PWR_CButton(this, PWR_CPoint(x, above.bottom + 5), image, command);
        // Cancel acts the moment it is pressed.
        if (image == PPictureIds::kCancelButton)
            button->SetDownCommand(CommandIds::kCancelCommand);
        x = button->GetFrame().right + 45;
    }
}

void PRatingParametersWindow::ShowWeights(const std::array<float, WeightCount>& weights)
{
    for (std::size_t weight = 0; weight < WeightCount; ++weight)
        fields[weight]->SetText(PNumberText::Of("%.1f", static_cast<double>(weights[weight])));
}

void PRatingParametersWindow::Store()
{
    if (!workingCopy)
        return;
    xvt_win_set_cursor(GetPort(), CURSOR_WAIT);
    workingCopy->ratingWeights.fill(0.0f);
    for (std::size_t weight = 0; weight < WeightCount; ++weight)
        workingCopy->ratingWeights[kSlots[weight]] = static_cast<float>(std::atof(fields[weight]->GetText().c_str()));
    // The current preferences take the weights in place: design documents hold on to them.
    DoChangeModel(sequenceDocument.GetPreferencesController().GetId(), &sequenceDocument, CommandIds::kPreferencesChanged,
                  workingCopy.get());
    sequenceDocument.GetDoc().StorePreferences();
    workingCopy.reset();
    xvt_win_set_cursor(GetPort(), CURSOR_ARROW);
}

void PRatingParametersWindow::DoCommand(long command, void* /*data*/)
{
    if (DialogDoCancelOrHelp(*this, command, kRatingParametersHelpTopic))
        return;
    switch (command) {
    case CommandIds::kDefaultsCommand:
        ShowWeights(kDefaultWeights);
        return;
    case CommandIds::kOkCommand:
        if (!CheckValidEntry())
            return;
        Store();
        Close();
        return;
    default:
        return;
    }
}

void PRatingParametersWindow::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
