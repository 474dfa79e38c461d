#include "seqedit_gui/PSequenceTextView.h"

#include "seqedit_gui/PFindDialog.h"
#include "seqedit_gui/PTarvelynHost.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "seqedit_gui/PVoiceReadBack.h"

#include "store/PPastedText.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view proteinAlphabet = "ACDEFGHIKLMNPQRSTVWY-";
constexpr std::string_view rnaAlphabet = "ACGUBDHIKMNRSVYW";
constexpr std::string_view dnaAlphabet = "ACGTBDHIKMNRSVYW";
constexpr std::size_t editMenuLength = 20;
constexpr int panelGap = 18;
constexpr int labelOffset = 58;
constexpr int caretWidth = 2;

bool IsModalFront()
{
    const PWR_CWindow* front = PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow();
    return front != nullptr && front->IsModal();
}

std::string SpacedHyphens(const std::string& text)
{
    std::string shown;
    for (char letter : text) {
        shown += letter;
        if (letter == '-')
            shown += ' ';
    }
    return shown;
}

std::string Letters(const std::string& text, std::size_t start, int count)
{
    std::string group = start < text.size() ? text.substr(start, static_cast<std::size_t>(count)) : std::string();
    group.resize(static_cast<std::size_t>(count), ' ');
    return group;
}

} // namespace

PSequenceTextView::PSequenceTextView(PWR_CSubview* enclosure, const PWR_CRect& frame, PTarvelynWindow& window)
    : PWR_CSubview(enclosure, frame), window(window)
{
    const PWR_CRect local = GetLocalFrame();
    scrollBar = new PWR_NScrollBar(this, PWR_CRect(local.Right() - kScrollBarWidth, 0, local.Right(), local.Bottom()));
    scrollBar->SetGlue(TOPSTICKY | RIGHTSTICKY | BOTTOMSTICKY);
    scrollBar->SetRange(0, 0);
    scrollBar->SetLineStep(1);
    scrollBar->SetPageStep(20);
    PWR_CEnvironment environment = PCGlobalUser::Current().GetEnvironment(3);
    environment.SetBackgroundColor(COLOR_WHITE);
    environment.SetBrushColor(COLOR_WHITE);
    environment.SetForegroundColor(COLOR_BLACK);
    environment.SetOpaqueText(true);
    SetEnvironment(environment);
}

PSequenceTextView::~PSequenceTextView() = default;

PSequenceDoc& PSequenceTextView::Doc() const
{
    return window.GetSequenceDoc();
}

void PSequenceTextView::SetText(ShownString source, int newKind)
{
    shownString = source;
    kind = newKind;
    alphabet = newKind == PSequenceDoc::kProtein ? proteinAlphabet
               : newKind == PSequenceDoc::kRNA   ? rnaAlphabet
                                                 : dnaAlphabet;
    SetCaret(0);
    selectionStart = selectionEnd = anchor = 0;
}

const std::string& PSequenceTextView::GetShownText() const
{
    switch (shownString) {
    case ShownString::Antisense:
        return Doc().GetAntisense();
    case ShownString::Current:
        return Doc().GetCurrentText();
    case ShownString::ViewText:
        break;
    }
    return Doc().GetViewText(Doc().GetViewIndex());
}

void PSequenceTextView::SetModified(bool flag)
{
    modified = flag;
    translationModified = false;
}

void PSequenceTextView::SetSelectionStart(std::size_t position)
{
    selectionStart = position;
    anchor = position;
}

PWR_CRect PSequenceTextView::PanelFrame() const
{
    const PWR_CRect global = GetGlobalFrame();
    return {global.Left(), global.Top(), global.Right() - panelGap, global.Bottom()};
}

void PSequenceTextView::SetGrouping(int groupSize, bool keepPosition)
{
    const PCGlobalUser& user = PCGlobalUser::Current();
    geometry.Layout(PanelFrame(), user.GetCharWidth(), user.GetLineHeight(), groupSize, bothStrands);
    dragging = false;
    caretAtRowEnd = false;
    UpdateRows(keepPosition);
    Invalidate();
    scrollBar->SetLineStep(1);
    scrollBar->SetPageStep(std::max(1, geometry.GetVisibleRows() - 1));
}

void PSequenceTextView::UpdateRows(bool keepPosition)
{
    const std::size_t length = GetShownText().size();
    const std::size_t target = !HasSelection() || selectionEnd == 0 ? caret : selectionEnd;
    const std::size_t targetRow = target == caret ? Motion().RowOf({caret, caretAtRowEnd}) : geometry.RowOf(target);
    const std::size_t maxScroll = geometry.MaxScroll(length);
    const auto visible = static_cast<std::size_t>(geometry.GetVisibleRows());
    scroll = std::min(scroll, maxScroll);
    if (!keepPosition) {
        if (scroll + visible <= targetRow)
            scroll = targetRow - visible + 1;
        else if (scroll > targetRow)
            scroll = targetRow;
        scroll = std::min(scroll, maxScroll);
    }
    scrollBar->SetRange(0, static_cast<int>(maxScroll));
    scrollBar->SetPosition(static_cast<int>(scroll));
    Invalidate();
    UpdateCaret();
}

// With a selection the caret is its moving end, hidden behind it; the position box shows it
// all the same.
void PSequenceTextView::UpdateCaret()
{
    if (window.IsHeaderShown())
        return;
    if (HasSelection()) {
        window.ShowPosition(static_cast<long>(selectionEnd));
        return;
    }
    PWR_CPoint point;
    if (CaretPoint(point))
        window.ShowPosition(static_cast<long>(caret));
}

PSeqCaretMotion PSequenceTextView::Motion() const
{
    return {geometry.CharsPerLine(), GetShownText().size()};
}

// A caret at the end of its row stands after the row's last letter.
bool PSequenceTextView::CaretPoint(PWR_CPoint& point) const
{
    if (!IsCaretAtRowEnd())
        return geometry.PositionToPoint(caret, scroll, point);
    const bool visible = geometry.PositionToPoint(caret - 1, scroll, point);
    point.x += static_cast<UNITS>(geometry.GetCharWidth());
    return visible;
}

void PSequenceTextView::VScroll(int event, UNITS position)
{
    const auto wanted = static_cast<std::size_t>(std::max<UNITS>(0, position));
    const std::size_t newScroll = std::min(wanted, geometry.MaxScroll(GetShownText().size()));
    if (newScroll == scroll && (event == SC_LINE_UP || event == SC_LINE_DOWN))
        return;
    scroll = newScroll;
    Invalidate();
    UpdateCaret();
}

// The wheel over the text scrolls it as over its scroll bar.
void PSequenceTextView::MouseWheel(const PWR_CPoint&, int delta)
{
    scrollBar->Wheel(delta);
}

void PSequenceTextView::Size(const PWR_CRect& newFrame)
{
    PWR_CSubview::Size(newFrame);
    SetGrouping(geometry.GetGroupSize(), false);
}

void PSequenceTextView::ClearSelection()
{
    selectionStart = selectionEnd = 0;
    dragging = false;
    window.UpdateMenus();
    Invalidate();
}

// Drawing ------------------------------------------------------------------------------------

long PSequenceTextView::NumberOfPosition(std::size_t position) const
{
    if (window.GetSelectedViewEntry() == "Translated Protein")
        return static_cast<long>(position) + 1;
    return PSeqNumbering::NumberOf(Doc().GetFirstBaseNumber(), static_cast<long>(position));
}

std::string PSequenceTextView::RowLabel(int visibleRow) const
{
    const std::size_t start = (scroll + static_cast<std::size_t>(visibleRow)) * geometry.CharsPerLine();
    const std::size_t length = GetShownText().size();
    // A row is numbered while the group before it did not reach the text's end.
    if (start > 0 && start >= length)
        return std::string(6, ' ');
    char label[32];
    std::snprintf(label, sizeof label, "%6li", NumberOfPosition(start));
    return label;
}

std::string PSequenceTextView::GroupText(int visibleRow, int group) const
{
    const std::size_t start = (scroll + static_cast<std::size_t>(visibleRow)) * geometry.CharsPerLine() +
                              static_cast<std::size_t>(group * geometry.GetGroupSize());
    return Letters(GetShownText(), start, geometry.GetGroupSize());
}

const std::string* PSequenceTextView::SecondStrand() const
{
    if (!bothStrands || Doc().GetShownKind() != PSequenceDoc::kDNA)
        return nullptr;
    // Under a shown anti-sense strand goes the sense strand it pairs with.
    if (shownString != ShownString::ViewText)
        return &Doc().GetViewText(Doc().GetViewIndex());
    return window.GetSelectedViewEntry() == "Translated DNA" ? &Doc().GetCurrentText() : &Doc().GetAntisense();
}

void PSequenceTextView::Draw(const PWR_CRect& clip)
{
    WINDOW port = GetXVTWindow();
    const PWR_CRect panel = PanelFrame();
    const RCT panelRect = panel.ToRCT();
    const CPEN noPen{1, PAT_HOLLOW, P_SOLID, COLOR_WHITE};
    const CBRUSH white{PAT_SOLID, COLOR_WHITE};
    xvt_dwin_set_cpen(port, &noPen);
    xvt_dwin_set_cbrush(port, &white);
    xvt_dwin_draw_rect(port, &panelRect);
    const RCT clipRect = panel.Intersection(clip).ToRCT();
    xvt_dwin_set_clip(port, &clipRect);
    DrawRows();
    DrawSelection();
    DrawCaret();
    DrawReadMarker();
    xvt_dwin_set_clip(port, nullptr);
}

void PSequenceTextView::DrawRows() const
{
    WINDOW port = GetXVTWindow();
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    xvt_dwin_set_back_color(port, COLOR_WHITE);
    xvt_dwin_set_draw_mode(port, M_COPY);
    const std::string& text = GetShownText();
    const std::string* second = SecondStrand();
    const int left = static_cast<int>(geometry.GetTextArea().Left());
    const std::size_t groupSize = static_cast<std::size_t>(geometry.GetGroupSize());
    std::size_t position = scroll * geometry.CharsPerLine();
    for (int row = 0; row < geometry.GetVisibleRows(); ++row) {
        const int baseline = geometry.Baseline(row);
        xvt_dwin_draw_text(port, left - labelOffset, baseline, RowLabel(row));
        // A group is followed by one letter's width of space: a row is drawn at once, its
        // groups a space apart.
        std::string letters;
        std::string secondLetters;
        for (int group = 0; group < geometry.GetGroupsPerLine(); ++group, position += groupSize) {
            if (position >= text.size())
                continue;
            const std::string separator = group > 0 ? " " : "";
            letters += separator + Letters(text, position, geometry.GetGroupSize());
            if (second != nullptr)
                secondLetters += separator + Letters(*second, position, geometry.GetGroupSize());
        }
        DrawLetters(left, baseline, letters);
        if (second != nullptr)
            DrawLetters(left, baseline + geometry.GetLineHeight(), secondLetters);
    }
}

// On the view's own grid, so that letters, caret and selection line up whatever the font's
// fractional advance.
void PSequenceTextView::DrawLetters(int x, int baseline, const std::string& letters) const
{
    if (!letters.empty())
        xvt_dwin_draw_text_pitched(GetXVTWindow(), x, baseline, letters, geometry.GetCharWidth());
}

void PSequenceTextView::DrawBand(int left, int right, int baseline) const
{
    if (right <= left)
        return;
    RCT band{left, baseline - geometry.GetRowHeight() + 2, right, baseline + 1};
    if (bothStrands)
        band = {left, baseline - geometry.GetLineHeight() - 1, right, baseline + geometry.GetLineHeight() + 2};
    xvt_dwin_draw_rect(GetXVTWindow(), &band);
}

// The selection is inverted, so drawing the same band twice leaves the pixels as they were.
void PSequenceTextView::DrawSelection() const
{
    if (!HasSelection())
        return;
    WINDOW port = GetXVTWindow();
    const CPEN noPen{1, PAT_HOLLOW, P_SOLID, COLOR_WHITE};
    const CBRUSH invert{PAT_SOLID, COLOR_WHITE};
    xvt_dwin_set_cpen(port, &noPen);
    xvt_dwin_set_cbrush(port, &invert);
    xvt_dwin_set_draw_mode(port, M_XOR);
    PWR_CPoint from;
    PWR_CPoint to;
    geometry.PositionToPoint(std::min(selectionStart, selectionEnd), scroll, from);
    geometry.PositionToPoint(std::max(selectionStart, selectionEnd), scroll, to);
    const PWR_CRect& area = geometry.GetTextArea();
    const int areaLeft = static_cast<int>(area.Left()) + 1;
    const int areaRight = static_cast<int>(area.Right());
    if (from.y == to.y) {
        DrawBand(static_cast<int>(from.x) + 1, static_cast<int>(to.x), static_cast<int>(from.y));
    } else {
        DrawBand(static_cast<int>(from.x) + 1, areaRight, static_cast<int>(from.y));
        for (int y = static_cast<int>(from.y) + geometry.GetRowHeight(); y < static_cast<int>(to.y);
             y += geometry.GetRowHeight())
            DrawBand(areaLeft, areaRight, y);
        DrawBand(areaLeft, static_cast<int>(to.x), static_cast<int>(to.y));
    }
    xvt_dwin_set_draw_mode(port, M_COPY);
}

void PSequenceTextView::DrawCaret() const
{
    PWR_CPoint point;
    if (caretHidden || HasSelection() || window.IsHeaderShown() || !HasKeyFocus() || !CaretPoint(point))
        return;
    const int x = static_cast<int>(point.x);
    const int bottom = static_cast<int>(point.y) + (bothStrands ? geometry.GetLineHeight() + 1 : 0);
    const int height = bothStrands ? geometry.GetRowHeight() : geometry.GetLineHeight();
    const RCT bar{x, bottom - height, x + caretWidth, bottom};
    const CBRUSH black{PAT_SOLID, COLOR_BLACK};
    const CPEN noPen{1, PAT_HOLLOW, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(GetXVTWindow(), &noPen);
    xvt_dwin_set_cbrush(GetXVTWindow(), &black);
    xvt_dwin_draw_rect(GetXVTWindow(), &bar);
}

// A small blue triangle pointing down at the letter.
void PSequenceTextView::DrawReadMarker() const
{
    PWR_CPoint point;
    if (!readMarker || !geometry.PositionToPoint(*readMarker, scroll, point))
        return;
    const int x = static_cast<int>(point.x) + geometry.GetCharWidth() / 2 - 3;
    const int y = static_cast<int>(point.y) - geometry.GetLineHeight() + 12;
    const PNT corners[] = {{x + 3, y - 12}, {x, y - 17}, {x + 6, y - 17}};
    const CBRUSH blue{PAT_SOLID, COLOR_BLUE};
    const CPEN noPen{1, PAT_HOLLOW, P_SOLID, COLOR_BLUE};
    xvt_dwin_set_cpen(GetXVTWindow(), &noPen);
    xvt_dwin_set_cbrush(GetXVTWindow(), &blue);
    xvt_dwin_draw_polygon(GetXVTWindow(), corners, 3);
}

void PSequenceTextView::SetReadMarker(std::optional<std::size_t> position)
{
    readMarker = position;
    Invalidate();
}

void PSequenceTextView::SetCaretHidden(bool hidden)
{
    caretHidden = hidden;
    Invalidate();
}

bool PSequenceTextView::IsPositionVisible(std::size_t position) const
{
    PWR_CPoint point;
    return geometry.PositionToPoint(position, scroll, point);
}

void PSequenceTextView::ScrollToCaret()
{
    UpdateRows(false);
    Invalidate();
}

// Editing ------------------------------------------------------------------------------------

PSequenceTextView::EditScope PSequenceTextView::MakeEditScope() const
{
    const std::string entry = window.GetSelectedViewEntry();
    const bool original = entry.find("Original") != std::string::npos;
    EditScope scope;
    scope.mirror.antisenseShown = window.IsAntisenseShown();
    scope.mirror.translatedDna = entry == "Translated DNA";
    if (window.GetHost().GetPrimerSeqSource() != 'O' || original)
        scope.dependents |= PSequenceDependents::kPrimerDesign;
    if (window.GetHost().GetAnalysisSeqSource() != 'O' || original)
        scope.dependents |= PSequenceDependents::kSiteAnalysis;
    return scope;
}

std::size_t PSequenceTextView::LengthLimit() const
{
    return kind == PSequenceDoc::kProtein ? kProteinLimit : kDnaLimit;
}

bool PSequenceTextView::CheckRoomFor(std::size_t added) const
{
    if (GetShownText().size() + added <= LengthLimit())
        return true;
    xvt_dm_post_note("The sequence cannot extend beyond %i %s.", static_cast<int>(LengthLimit()),
                     kind == PSequenceDoc::kProtein ? "amino acids" : "bases");
    return false;
}

bool PSequenceTextView::AskToCloseDependents(const EditScope& scope)
{
    if (window.GetHost().GetDependents().ConfirmClose(scope.dependents))
        return true;
    ClearSelection();
    return false;
}

bool PSequenceTextView::CloseDependents(const EditScope& scope)
{
    PSequenceDependents& dependents = window.GetHost().GetDependents();
    return !dependents.HasWindows(scope.dependents) || dependents.Close(scope.dependents);
}

bool PSequenceTextView::ConfirmEdit(const EditScope& scope)
{
    return AskToCloseDependents(scope) && CloseDependents(scope);
}

void PSequenceTextView::ReplaceRange(const EditScope& scope, std::size_t start, std::size_t end,
                                     const std::string& text)
{
    PSeqEditMirror::Apply(Doc(), scope.mirror, start, end, text);
    // The rows move under an edit; the caret stands where its position falls.
    caretAtRowEnd = false;
}

bool PSequenceTextView::EditsTranslation() const
{
    const std::string entry = window.GetSelectedViewEntry();
    return entry == "Translated Protein" || entry == "Translated DNA";
}

void PSequenceTextView::AfterEdit()
{
    MarkEdited();
    window.SetStrandsFromMode(1);
}

void PSequenceTextView::MarkEdited()
{
    const bool translationEdited = EditsTranslation();
    if (translationEdited)
        translationModified = true;
    else
        modified = true;
    Doc().EditShownText(translationEdited);
}

void PSequenceTextView::UpdateEditMenus()
{
    PWR_CMenuBar* bar = window.GetMenuBar();
    const std::size_t length = GetShownText().size();
    EnableTranslationItems(*bar, length);
    window.EnableFunctions(length >= editMenuLength);
    if (window.IsAntisenseShown())
        bar->SetEnabled(CommandIds::kToProteinItem, false);
    window.UpdateMenus();
}

// DNA translates to protein from three letters on, protein back to DNA from one; RNA's items
// are left as they are while there is text.
void PSequenceTextView::EnableTranslationItems(PWR_CMenuBar& bar, std::size_t length) const
{
    if (length == 0) {
        for (long item : {CommandIds::kToDnaItem, CommandIds::kToProteinItem, CommandIds::kPrintItem})
            bar.SetEnabled(item, false);
        return;
    }
    if (kind == PSequenceDoc::kRNA)
        return;
    const bool protein = kind == PSequenceDoc::kProtein;
    const PTarvelynHost& host = window.GetHost();
    bar.SetEnabled(CommandIds::kPrintItem, true);
    bar.SetEnabled(CommandIds::kToDnaItem, protein && host.IsCommandAvailable(CommandIds::kToDnaItem));
    bar.SetEnabled(CommandIds::kToProteinItem,
                   !protein && length > 2 && host.IsCommandAvailable(CommandIds::kToProteinItem));
}

bool PSequenceTextView::Copy()
{
    if (!HasSelection())
        return false;
    const std::size_t start = std::min(selectionStart, selectionEnd);
    const std::size_t end = std::max(selectionStart, selectionEnd);
    if (!xvt_cb_put_text(GetShownText().substr(start, end - start) + "\r\n"))
        return false;
    window.UpdateMenus();
    Invalidate();
    UpdateCaret();
    return true;
}

void PSequenceTextView::Cut()
{
    // Letters that did not reach the clipboard stay where they are.
    if (!Copy())
        return;
    const EditScope scope = MakeEditScope();
    if (!ConfirmEdit(scope))
        return;
    const std::size_t start = std::min(selectionStart, selectionEnd);
    const std::size_t end = std::max(selectionStart, selectionEnd);
    ReplaceRange(scope, start, end, "");
    AfterEdit();
    caret = start;
    UpdateEditMenus();
    ClearSelection();
    UpdateRows(false);
}

void PSequenceTextView::Paste()
{
    const std::optional<std::string> clip = xvt_cb_get_text();
    if (!clip || clip->empty())
        return;
    const PPastedText pasted(*clip);
    const std::string& lines = pasted.GetSequenceLines();
    const std::size_t size = lines.size() - (lines.ends_with("\r\n") ? 2 : 0);
    if (!CheckRoomFor(size))
        return;
    const EditScope scope = MakeEditScope();
    if (!AskToCloseDependents(scope))
        return;
    const std::string letters = AlphabetLetters(lines);
    pasteText = kind == PSequenceDoc::kDNA ? window.GetHost().RunPasteDialog(Doc(), letters, pasted.GetLeftOut())
                                           : letters;
    if (pasteText.empty()) {
        if (HasSelection())
            ClearSelection();
        return;
    }
    if (CloseDependents(scope))
        InsertPasteText(scope);
}

std::string PSequenceTextView::AlphabetLetters(const std::string& text) const
{
    std::string letters;
    for (char letter : text) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        if (alphabet.find(upper) != std::string::npos)
            letters += upper;
    }
    return letters;
}

void PSequenceTextView::InsertPasteText(const EditScope& scope)
{
    if (HasSelection()) {
        const std::size_t start = std::min(selectionStart, selectionEnd);
        ReplaceRange(scope, start, std::max(selectionStart, selectionEnd), pasteText);
        AfterEdit();
        caret = start;
        UpdateEditMenus();
        ClearSelection();
    } else {
        ReplaceRange(scope, caret, caret, pasteText);
        UpdateEditMenus();
        AfterEdit();
        caret += pasteText.size();
        UpdateRows(false);
    }
}

void PSequenceTextView::DeleteLetters(bool backwards)
{
    const std::size_t length = GetShownText().size();
    std::size_t start = std::min(selectionStart, selectionEnd);
    std::size_t end = std::max(selectionStart, selectionEnd);
    const bool selection = HasSelection();
    if (!selection) {
        if (backwards ? caret == 0 : caret >= length)
            return;
        start = backwards ? caret - 1 : caret;
        end = start + 1;
    }
    const EditScope scope = MakeEditScope();
    if (!ConfirmEdit(scope))
        return;
    ReplaceRange(scope, start, end, "");
    AfterEdit();
    if (selection || backwards)
        caret = start;
    if (GetShownText().size() <= editMenuLength)
        UpdateEditMenus();
    if (selection)
        ClearSelection();
}

void PSequenceTextView::TypeLetter(char letter)
{
    if (!CheckRoomFor(1))
        return;
    const EditScope scope = MakeEditScope();
    const std::string typed(1, letter);
    if (ConfirmEdit(scope)) {
        if (HasSelection()) {
            const std::size_t start = std::min(selectionStart, selectionEnd);
            ReplaceRange(scope, start, std::max(selectionStart, selectionEnd), typed);
            caret = start + 1;
            AfterEdit();
            ClearSelection();
        } else {
            const bool overwrite = !insertMode && caret < GetShownText().size();
            ReplaceRange(scope, caret, overwrite ? caret + 1 : caret, typed);
            AfterEdit();
            ++caret;
        }
        // The text as typed decides: a letter over a selection may shorten it.
        if (GetShownText().size() <= editMenuLength && !bothStrands)
            UpdateEditMenus();
    }
    ReadBack(letter);
}

void PSequenceTextView::ReadBack(char letter)
{
    if (window.IsKeyboardReadBackOn())
        window.GetVoice().Speak(letter);
}

// Keys ---------------------------------------------------------------------------------------

// Where a moving key takes the caret. Home and End keep to the caret's row, with Ctrl to the
// text's ends, which they scroll to; the page keys scroll the view by its rows less one and take
// the caret as many rows.
std::optional<PSeqCaretMotion::Caret> PSequenceTextView::KeyTarget(const PWR_CKey& key, PSeqCaretMotion::Caret from)
{
    const PSeqCaretMotion motion = Motion();
    const auto page = static_cast<std::size_t>(std::max(1, geometry.GetVisibleRows() - 1));
    switch (key.GetVirtualKey()) {
    case K_LEFT:
        return motion.Left(from);
    case K_RIGHT:
        return motion.Right(from);
    case K_UP:
        return motion.ByRows(from, -1);
    case K_DOWN:
        return motion.ByRows(from, 1);
    case K_HOME:
        if (!key.IsControl())
            return motion.RowStart(from);
        ScrollTo(0);
        return motion.TextStart();
    case K_END:
        if (!key.IsControl())
            return motion.RowEnd(from);
        ScrollTo(geometry.MaxScroll(GetShownText().size()));
        return motion.TextEnd();
    case K_PREV:
        ScrollTo(scroll > page ? scroll - page : 0);
        return motion.ByRows(from, -static_cast<long>(page));
    case K_NEXT:
        ScrollTo(std::min(scroll + page, geometry.MaxScroll(GetShownText().size())));
        return motion.ByRows(from, static_cast<long>(page));
    default:
        return std::nullopt;
    }
}

void PSequenceTextView::ScrollTo(std::size_t row)
{
    scrollBar->SetPosition(static_cast<int>(row));
    VScroll(SC_THUMB, static_cast<UNITS>(row));
}

bool PSequenceTextView::MoveCaretByKey(const PWR_CKey& key)
{
    const bool extend = key.IsShift();
    // A selection grows from its moving end, which is the caret when the keys made it.
    const PSeqCaretMotion::Caret from = extend && HasSelection()
                                            ? PSeqCaretMotion::Caret{selectionEnd, caretAtRowEnd && caret == selectionEnd}
                                            : PSeqCaretMotion::Caret{caret, caretAtRowEnd};
    const std::optional<PSeqCaretMotion::Caret> target = KeyTarget(key, from);
    if (!target)
        return false;
    PlaceCaret(*target, extend);
    return true;
}

void PSequenceTextView::PlaceCaret(PSeqCaretMotion::Caret target, bool extend)
{
    if (extend) {
        if (!HasSelection())
            selectionStart = anchor = caret;
        selectionEnd = target.position;
        window.UpdateMenus();
    } else {
        ClearSelection();
    }
    caret = target.position;
    caretAtRowEnd = target.atRowEnd;
}

void PSequenceTextView::DoKey(const PWR_CKey& key)
{
    const int character = key.GetChar();
    const int virtualKey = key.GetVirtualKey();
    if (virtualKey >= K_F1)
        return;
    // Of the Control keys the clipboard keys edit and Home and End move; the others belong to the
    // menus.
    if (key.IsControl() && character != K_CTRL_C && character != K_CTRL_X && character != K_CTRL_V && virtualKey != K_HOME &&
        virtualKey != K_END)
        return;
    if (virtualKey == K_TAB || virtualKey == K_BTAB) {
        // Tab moves the focus on through the window's controls.
        PWR_CSubview::DoKey(key);
        return;
    }
    if (character == K_CTRL_C)
        Copy();
    else if (character == K_CTRL_X)
        Cut();
    else if (character == K_CTRL_V)
        Paste();
    else if (virtualKey == K_INS)
        insertMode = !insertMode;
    if (character == K_CTRL_C || character == K_CTRL_X || character == K_CTRL_V || virtualKey == K_INS) {
        EndKey();
        return;
    }
    if (!MoveCaretByKey(key)) {
        if (virtualKey == K_BS || character == K_BS)
            DeleteLetters(true);
        else if (virtualKey == K_DEL)
            DeleteLetters(false);
        else if (character > 0 && character < 256 && virtualKey < K_UP &&
                 alphabet.find(static_cast<char>(std::toupper(character))) != std::string::npos)
            TypeLetter(static_cast<char>(std::toupper(character)));
    }
    EndKey();
}

void PSequenceTextView::EndKey()
{
    Invalidate();
    UpdateRows(false);
    UpdateCaret();
}

// Menu commands: clipboard, Find, Find Next, Go To Position --------------------------------

void PSequenceTextView::DoMenuCommand(long menuItem, bool, bool)
{
    switch (menuItem) {
    case CommandIds::kCutItem:
        DoKey(PWR_CKey(K_CTRL_X, K_CTRL_X, false, true));
        break;
    case CommandIds::kCopyItem:
        DoKey(PWR_CKey(K_CTRL_C, K_CTRL_C, false, true));
        break;
    case CommandIds::kPasteItem:
        DoKey(PWR_CKey(K_CTRL_V, K_CTRL_V, false, true));
        break;
    case CommandIds::kFindItem:
        Find();
        break;
    case CommandIds::kFindNextItem:
        FindNext();
        break;
    case CommandIds::kGoToItem:
        GoToPosition();
        break;
    default:
        break;
    }
}

void PSequenceTextView::Find()
{
    if (IsModalFront())
        return;
    std::string pattern;
    switch (Doc().GetShownKind()) {
    case PSequenceDoc::kDNA:
        pattern = "[ACGTBDHIKMNRSVYW]*";
        break;
    case PSequenceDoc::kRNA:
        pattern = "[ACGUBDHIKMNRSVYW]*";
        break;
    case PSequenceDoc::kProtein:
        pattern = "[*ACDEFGHIKLMNPQRSTVWY-]*";
        break;
    default:
        return;
    }
    std::string entry;
    // Windows belong to the class library, which deletes them once they have closed.
    new PFindDialog(Doc(), "Find Sequence:", "Find", pattern, findPattern, entry, true);
    SearchFrom(entry, caret);
}

void PSequenceTextView::FindNext()
{
    if (IsModalFront())
        return;
    SearchFrom(findPattern, anchor);
}

void PSequenceTextView::SearchFrom(const std::string& text, std::size_t start)
{
    if (text.empty())
        return;
    findPattern = text;
    const std::string& shown = GetShownText();
    const std::size_t found = start <= shown.size() ? shown.find(text, start) : std::string::npos;
    if (found == std::string::npos) {
        xvt_dm_post_note("The pattern %s could not be found after the current position.",
                         SpacedHyphens(text).c_str());
        selectionStart = selectionEnd = anchor = caret = 0;
    } else {
        anchor = found + 1;
        selectionStart = found;
        selectionEnd = caret = found + text.size();
    }
    caretAtRowEnd = false;
    Invalidate();
    UpdateRows(false);
    window.UpdateMenus();
}

void PSequenceTextView::GoToPosition()
{
    std::string entry;
    new PFindDialog(Doc(), "Position:", "GoTo Position", "[-]?[0-9]*", "", entry, false);
    const long number = std::strtol(entry.c_str(), nullptr, 10);
    if (number == 0)
        return;
    const long position = PSeqNumbering::PositionOf(Doc().GetFirstBaseNumber(), number);
    SetCaret(static_cast<std::size_t>(std::clamp(position, 0L, static_cast<long>(GetShownText().size()))));
    selectionStart = selectionEnd = 0;
    UpdateRows(false);
    window.UpdateMenus();
    goToRepaint = true;
    window.Invalidate();
}

// Mouse --------------------------------------------------------------------------------------

// While dragging past the top or bottom row the view scrolls one row per event.
std::size_t PSequenceTextView::PositionAtPoint(const PWR_CPoint& point, bool& inside)
{
    const PWR_CRect global = GetGlobalFrame();
    const PWR_CPoint local(point.x - global.Left(), point.y - global.Top());
    const std::size_t length = GetShownText().size();
    std::size_t position = 0;
    const PSeqTextGeometry::Hit hit = geometry.PointToPosition(local, scroll, length, position);
    inside = hit == PSeqTextGeometry::Hit::Inside;
    const bool autoScroll = dragging && HasSelection();
    if (hit == PSeqTextGeometry::Hit::Above && autoScroll && scroll > 0) {
        VScroll(SC_LINE_UP, static_cast<UNITS>(scroll - 1));
        scrollBar->SetPosition(static_cast<int>(scroll));
        position = scroll * geometry.CharsPerLine();
    } else if (hit == PSeqTextGeometry::Hit::Below && autoScroll && scroll < geometry.MaxScroll(length)) {
        VScroll(SC_LINE_DOWN, static_cast<UNITS>(scroll + 1));
        scrollBar->SetPosition(static_cast<int>(scroll));
        position = std::min(length, (scroll + static_cast<std::size_t>(geometry.GetVisibleRows())) *
                                        geometry.CharsPerLine());
    }
    return position;
}

void PSequenceTextView::MouseDown(const PWR_CPoint& point, short, bool, bool)
{
    if (window.IsHeaderShown() || window.IsReadingSequence())
        return;
    SetKeyFocus();
    if (HasSelection() || goToRepaint) {
        Invalidate();
        goToRepaint = false;
    }
    bool inside = false;
    selectionStart = PositionAtPoint(point, inside);
    dragging = inside;
    selectionEnd = anchor = selectionStart;
    window.UpdateMenus();
}

void PSequenceTextView::MouseMove(const PWR_CPoint& point, short, bool, bool)
{
    if (!dragging)
        return;
    bool inside = false;
    selectionEnd = PositionAtPoint(point, inside);
    Invalidate();
    UpdateCaret();
    window.UpdateMenus();
}

void PSequenceTextView::MouseUp(const PWR_CPoint& point, short, bool, bool)
{
    if (window.IsHeaderShown())
        return;
    dragging = false;
    bool inside = false;
    const std::size_t position = PositionAtPoint(point, inside);
    // The caret goes where the mouse was released; it stays hidden while a selection exists.
    if (inside) {
        SetCaret(position);
        UpdateCaret();
    }
    Invalidate();
}
