// The named command ids against the numbers the menus and windows were designed with, and
// against the menu resources that hold them.
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuResource.h"
#include "platform/classlib/PWR_Defs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace CommandIds;

enum class Bar { Main, Tarvelyn, Both };

struct MenuCase {
    const char* name;
    long named;
    long number;
    Bar bar;
    bool submenu;
};

struct NumberCase {
    const char* name;
    long named;
    long number;
};

constexpr MenuCase kMenuCases[] = {
    {"kMainMenuBar", kMainMenuBar, 9001, Bar::Main, false},
    {"kTarvelynMenuBar", kTarvelynMenuBar, 100, Bar::Tarvelyn, false},
    {"M_FILE", M_FILE, 32000, Bar::Both, true},
    {"kNewMenu", kNewMenu, 1100, Bar::Both, true},
    {"kOpenMenu", kOpenMenu, 1101, Bar::Both, true},
    {"kRecentFilesMenu", kRecentFilesMenu, 712, Bar::Tarvelyn, true},
    {"kEditMenu", kEditMenu, 720, Bar::Tarvelyn, true},
    {"kViewMenu", kViewMenu, 730, Bar::Tarvelyn, true},
    {"kGroupingMenu", kGroupingMenu, 1017, Bar::Tarvelyn, true},
    {"kTranslationMenu", kTranslationMenu, 150, Bar::Tarvelyn, true},
    {"kFunctionMenu", kFunctionMenu, 1200, Bar::Main, true},
    {"kTarvelynFunctionMenu", kTarvelynFunctionMenu, 706, Bar::Tarvelyn, true},
    {"kSpeakerMenu", kSpeakerMenu, 1010, Bar::Tarvelyn, true},
    {"kWindowMenu", kWindowMenu, 565, Bar::Both, true},
    {"kHelpMenu", kHelpMenu, 1300, Bar::Both, true},
    {"kNewDnaItem", kNewDnaItem, 105, Bar::Both, false},
    {"kNewProteinItem", kNewProteinItem, 115, Bar::Both, false},
    {"kOpenDnaItem", kOpenDnaItem, 120, Bar::Both, false},
    {"kOpenProteinItem", kOpenProteinItem, 130, Bar::Both, false},
    {"kOpenAlignmentItem", kOpenAlignmentItem, 557, Bar::Both, false},
    {"kInsertSequenceItem", kInsertSequenceItem, 556, Bar::Tarvelyn, false},
    {"kSaveItem", kSaveItem, 32004, Bar::Tarvelyn, false},
    {"kSaveAsItem", kSaveAsItem, 32005, Bar::Tarvelyn, false},
    {"kPreferencesItem", kPreferencesItem, 140, Bar::Both, false},
    {"kDegenerateBasesItem", kDegenerateBasesItem, 1141, Bar::Both, false},
    {"kPrintItem", kPrintItem, 32008, Bar::Tarvelyn, false},
    {"M_FILE_QUIT", M_FILE_QUIT, 32009, Bar::Both, false},
    {"kCutItem", kCutItem, 722, Bar::Tarvelyn, false},
    {"kCopyItem", kCopyItem, 723, Bar::Tarvelyn, false},
    {"kPasteItem", kPasteItem, 724, Bar::Tarvelyn, false},
    {"kFindItem", kFindItem, 731, Bar::Tarvelyn, false},
    {"kFindNextItem", kFindNextItem, 732, Bar::Tarvelyn, false},
    {"kGoToItem", kGoToItem, 733, Bar::Tarvelyn, false},
    {"kSeqNoItem", kSeqNoItem, 145, Bar::Tarvelyn, false},
    {"kShowHeaderItem", kShowHeaderItem, 146, Bar::Tarvelyn, false},
    {"kGroup3Item", kGroup3Item, 148, Bar::Tarvelyn, false},
    {"kGroup10Item", kGroup10Item, 149, Bar::Tarvelyn, false},
    {"kSenseItem", kSenseItem, 1015, Bar::Tarvelyn, false},
    {"kAntisenseItem", kAntisenseItem, 1016, Bar::Tarvelyn, false},
    {"kBothStrandsItem", kBothStrandsItem, 734, Bar::Tarvelyn, false},
    {"kToDnaItem", kToDnaItem, 151, Bar::Tarvelyn, false},
    {"kToProteinItem", kToProteinItem, 153, Bar::Tarvelyn, false},
    {"kSelectCodonTableItem", kSelectCodonTableItem, 154, Bar::Tarvelyn, false},
    {"kEditCodonTableItem", kEditCodonTableItem, 142, Bar::Tarvelyn, false},
    {"kTarvelynItem", kTarvelynItem, 544, Bar::Main, false},
    {"kRestrictionEnzymesItem", kRestrictionEnzymesItem, 545, Bar::Both, false},
    {"kPrimerDesignItem", kPrimerDesignItem, 546, Bar::Both, false},
    {"kMotifsItem", kMotifsItem, 740, Bar::Both, false},
    {"kAlignCrossSpeciesItem", kAlignCrossSpeciesItem, 555, Bar::Tarvelyn, false},
    {"kBiasMajorityItem", kBiasMajorityItem, 804, Bar::Tarvelyn, false},
    {"kReadSequenceItem", kReadSequenceItem, 1011, Bar::Tarvelyn, false},
    {"kReadKeysItem", kReadKeysItem, 1012, Bar::Tarvelyn, false},
    {"kHelpContentsItem", kHelpContentsItem, 32462, Bar::Both, false},
    {"kHelpSearchItem", kHelpSearchItem, 32457, Bar::Both, false},
    {"kHelpUsingItem", kHelpUsingItem, 32452, Bar::Both, false},
    {"kAboutItem", kAboutItem, 160, Bar::Both, false},
};

// Commands that no menu resource holds: items added at run time or never shown, and the
// commands of buttons and lists.
constexpr NumberCase kOtherCommands[] = {
    {"kNewRnaItem", kNewRnaItem, 110},
    {"kOpenRnaItem", kOpenRnaItem, 125},
    {"kRecentFirstItem", kRecentFirstItem, 331},
    {"kRecentLastItem", kRecentLastItem, 334},
    {"kWindowFirstItem", kWindowFirstItem, 566},
    {"kWindowLastItem", kWindowLastItem, 584},
    {"kBatchSummaryCommand", kBatchSummaryCommand, 751},
    {"kBatchReportFileCommand", kBatchReportFileCommand, 752},
    {"kBatchFolderCommand", kBatchFolderCommand, 753},
    {"kBatchRunCommand", kBatchRunCommand, 754},
    {"kOpenByPathCommand", kOpenByPathCommand, 316},
    {"kOkCommand", kOkCommand, 284},
    {"kCancelCommand", kCancelCommand, 285},
    {"kHelpCommand", kHelpCommand, 315},
    {"kDefaultsCommand", kDefaultsCommand, 277},
    {"kStopProgressCommand", kStopProgressCommand, 322},
    {"kRatingParametersCommand", kRatingParametersCommand, 1001},
    {"kAddFilesCommand", kAddFilesCommand, 281},
    {"kRemoveFilesCommand", kRemoveFilesCommand, 282},
    {"kFileTypeCommand", kFileTypeCommand, 319},
    {"kVolumeCommand", kVolumeCommand, 1002},
    {"kToolEnterCommand", kToolEnterCommand, 326},
    {"kToolLeaveCommand", kToolLeaveCommand, 327},
    {"kSequenceChoiceCommand", kSequenceChoiceCommand, 1002},
    {"kViewChoiceCommand", kViewChoiceCommand, 298},
    {"kFirstFrameCommand", kFirstFrameCommand, 247},
    {"kCodonTableChoiceCommand", kCodonTableChoiceCommand, 258},
    {"kNewCodonTableCommand", kNewCodonTableCommand, 281},
    {"kDeleteCodonTableCommand", kDeleteCodonTableCommand, 282},
    {"kEditCodonTablesCommand", kEditCodonTablesCommand, 286},
    {"kSaveToDatabaseItem", kSaveToDatabaseItem, 510},
    {"kPrintDatabaseCommand", kPrintDatabaseCommand, 1001},
    {"kDatabaseHelpCommand", kDatabaseHelpCommand, 1008},
    {"kDatabaseListCommand", kDatabaseListCommand, 565},
    {"kPrimerGridClickCommand", kPrimerGridClickCommand, 245},
    {"kPairGridMarkCommand", kPairGridMarkCommand, 302},
    {"kDatabaseChoiceCommand", kDatabaseChoiceCommand, 328},
    {"kNameFieldEnterCommand", kNameFieldEnterCommand, 329},
    {"kNameFieldLeaveCommand", kNameFieldLeaveCommand, 330},
    {"kSenseStrandCommand", kSenseStrandCommand, 231},
    {"kAntisenseStrandCommand", kAntisenseStrandCommand, 255},
};

// The Primer Database window's menu bar 707: every id it holds, by name.
constexpr NumberCase kDatabaseBarCases[] = {
    {"M_FILE", M_FILE, 32000},
    {"kSaveItem", kSaveItem, 32004},
    {"kPreferencesItem", kPreferencesItem, 140},
    {"kDegenerateBasesItem", kDegenerateBasesItem, 1141},
    {"kPrintItem", kPrintItem, 32008},
    {"M_FILE_QUIT", M_FILE_QUIT, 32009},
    {"kEditMenu", kEditMenu, 720},
    {"kAddPrimerItem", kAddPrimerItem, 1005},
    {"kDeletePrimerItem", kDeletePrimerItem, 550},
    {"kEditPrimerItem", kEditPrimerItem, 721},
    {"kCopyPrimersItem", kCopyPrimersItem, 808},
    {"kDatabaseMenu", kDatabaseMenu, 1030},
    {"kAddDatabaseItem", kAddDatabaseItem, 1003},
    {"kDeleteDatabaseItem", kDeleteDatabaseItem, 1004},
    {"kFunctionMenu", kFunctionMenu, 1200},
    {"kExportMenu", kExportMenu, 1031},
    {"kExportSelectedItem", kExportSelectedItem, 548},
    {"kExportMarkedItem", kExportMarkedItem, 549},
    {"kImportPrimerItem", kImportPrimerItem, 551},
    {"kOrderFormMenu", kOrderFormMenu, 1032},
    {"kNewOrderFormItem", kNewOrderFormItem, 553},
    {"kOpenOrderFormItem", kOpenOrderFormItem, 554},
    {"kTarvelynItem", kTarvelynItem, 544},
    {"kPrimerDesignItem", kPrimerDesignItem, 546},
    {"kRestrictionEnzymesItem", kRestrictionEnzymesItem, 545},
    {"kMotifsItem", kMotifsItem, 740},
    {"kWindowMenu", kWindowMenu, 565},
    {"kHelpMenu", kHelpMenu, 1300},
    {"kHelpContentsItem", kHelpContentsItem, 32462},
    {"kHelpSearchItem", kHelpSearchItem, 32457},
    {"kHelpUsingItem", kHelpUsingItem, 32452},
    {"kAboutItem", kAboutItem, 160},
};

// Every item and submenu of a menu bar resource by id; true for a submenu.
std::map<long, bool> ItemsOf(long menuBar)
{
    std::map<long, bool> found;
    const auto top = PWR_CMenuResource::Load(menuBar);
    if (!top)
        return found;
    std::vector<const PWR_CMenuItem*> pending;
    for (const PWR_CMenuItem& item : *top)
        pending.push_back(&item);
    while (!pending.empty()) {
        const PWR_CMenuItem* item = pending.back();
        pending.pop_back();
        if (item->IsSeparator())
            continue;
        found[item->GetId()] = item->IsSubmenu();
        for (const PWR_CMenuItem& inner : item->GetItems())
            pending.push_back(&inner);
    }
    return found;
}

bool IsOn(Bar bar, Bar wanted)
{
    return bar == Bar::Both || bar == wanted;
}

TEST(CommandIdsTest, NamesHoldTheNumbersTheyWereDesignedWith)
{
    for (const MenuCase& entry : kMenuCases)
        EXPECT_EQ(entry.named, entry.number) << entry.name;
    for (const NumberCase& entry : kOtherCommands)
        EXPECT_EQ(entry.named, entry.number) << entry.name;
}

TEST(CommandIdsTest, EveryNamedMenuIdIsInItsMenuResource)
{
    for (const auto& [bar, menuBar] : {std::pair{Bar::Main, 9001L}, std::pair{Bar::Tarvelyn, 100L}}) {
        const std::map<long, bool> items = ItemsOf(menuBar);
        ASSERT_FALSE(items.empty()) << "menu bar " << menuBar;
        for (const MenuCase& entry : kMenuCases) {
            if (entry.number == 9001 || entry.number == 100 || !IsOn(entry.bar, bar))
                continue;
            const auto found = items.find(entry.named);
            ASSERT_NE(found, items.end()) << entry.name << " in menu bar " << menuBar;
            EXPECT_EQ(found->second, entry.submenu) << entry.name << " in menu bar " << menuBar;
        }
    }
}

TEST(CommandIdsTest, EveryIdOfAMenuResourceHasAName)
{
    for (const auto& [bar, menuBar] : {std::pair{Bar::Main, 9001L}, std::pair{Bar::Tarvelyn, 100L}}) {
        std::set<long> named;
        for (const MenuCase& entry : kMenuCases)
            if (IsOn(entry.bar, bar))
                named.insert(entry.named);
        for (const auto& [id, submenu] : ItemsOf(menuBar))
            EXPECT_TRUE(named.count(id) == 1) << "unnamed id " << id << " in menu bar " << menuBar;
    }
}

TEST(CommandIdsTest, TheDatabaseMenuBarHoldsExactlyItsNamedIds)
{
    EXPECT_EQ(kDatabaseMenuBar, 707);
    std::set<long> named;
    for (const NumberCase& entry : kDatabaseBarCases) {
        EXPECT_EQ(entry.named, entry.number) << entry.name;
        named.insert(entry.named);
    }
    std::set<long> held;
    for (const auto& [id, submenu] : ItemsOf(707))
        held.insert(id);
    EXPECT_EQ(held, named);
}

TEST(CommandIdsTest, ItemsAddedAtRunTimeDoNotClashWithTheResources)
{
    const std::map<long, bool> main = ItemsOf(9001);
    const std::map<long, bool> tarvelyn = ItemsOf(100);
    for (long id = kRecentFirstItem; id <= kRecentLastItem; ++id)
        EXPECT_TRUE(main.count(id) == 0 && tarvelyn.count(id) == 0) << id;
    for (long id = kWindowFirstItem; id <= kWindowLastItem; ++id)
        EXPECT_TRUE(main.count(id) == 0 && tarvelyn.count(id) == 0) << id;
}

} // namespace
