// The named command ids against the numbers the menus and windows were designed with, and
// against the menu resources that hold them.
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuResource.h"
#include "platform/classlib/PWR_Defs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace CommandIds;

// The menu bars an id is on, as bits.
enum Bar : unsigned { Main = 1, Tarvelyn = 2, Design = 4, Both = Main | Tarvelyn, All = Main | Tarvelyn | Design };

struct MenuCase {
    const char* name;
    long named;
    long number;
    unsigned bar;
    bool submenu;
};

struct NumberCase {
    const char* name;
    long named;
    long number;
};

constexpr MenuCase kMenuCases[] = {
    {"kMainMenuBar", kMainMenuBar, 9001, Main, false},
    {"kTarvelynMenuBar", kTarvelynMenuBar, 100, Tarvelyn, false},
    {"kDesignMenuBar", kDesignMenuBar, 500, Design, false},
    {"kPrintMenu", kPrintMenu, 2040, Design, true},
    {"kCopyPrimerMenu", kCopyPrimerMenu, 805, Design, true},
    {"kSearchMenu", kSearchMenu, 540, Design, true},
    {"kGraphMenu", kGraphMenu, 520, Design, true},
    {"kReportMenu", kReportMenu, 524, Design, true},
    {"kHairpinReportMenu", kHairpinReportMenu, 525, Design, true},
    {"kDimerReportMenu", kDimerReportMenu, 526, Design, true},
    {"kFalsePrimingReportMenu", kFalsePrimingReportMenu, 527, Design, true},
    {"kStabilityReportMenu", kStabilityReportMenu, 528, Design, true},
    {"kPrintPairItem", kPrintPairItem, 2041, Design, false},
    {"kPrintSearchResultsItem", kPrintSearchResultsItem, 2042, Design, false},
    {"kExportResultsMenu", kExportResultsMenu, 2050, Design, true},
    {"kExportResultsTsvItem", kExportResultsTsvItem, 2051, Design, false},
    {"kExportResultsCsvItem", kExportResultsCsvItem, 2052, Design, false},
    {"kCopySensePrimerItem", kCopySensePrimerItem, 806, Design, false},
    {"kCopyAntisensePrimerItem", kCopyAntisensePrimerItem, 807, Design, false},
    {"kMinorityConsensusItem", kMinorityConsensusItem, 506, Design, false},
    {"kMajorityConsensusItem", kMajorityConsensusItem, 507, Design, false},
    {"kAntisensePrimerItem", kAntisensePrimerItem, 508, Design, false},
    {"kSensePrimerItem", kSensePrimerItem, 509, Design, false},
    {"kSaveToDatabaseItem", kSaveToDatabaseItem, 510, Design, false},
    {"kInSilicoPcrItem", kInSilicoPcrItem, 2064, Design, false},
    {"kTilingPanelItem", kTilingPanelItem, 2065, Design, false},
    {"kSearchItem", kSearchItem, 541, Design, false},
    {"kBatchFolderCommand", kBatchFolderCommand, 753, Design, false},
    {"kBatchReportFileCommand", kBatchReportFileCommand, 752, Design, false},
    {"kBatchRunCommand", kBatchRunCommand, 754, Design, false},
    {"kSearchResultsItem", kSearchResultsItem, 542, Design, false},
    {"kEditCurrentPrimerItem", kEditCurrentPrimerItem, 543, Design, false},
    {"kMultiplexItem", kMultiplexItem, 711, Design, false},
    {"kTmGraphItem", kTmGraphItem, 521, Design, false},
    {"kGcGraphItem", kGcGraphItem, 522, Design, false},
    {"kStabilityGraphItem", kStabilityGraphItem, 523, Design, false},
    {"kSenseHairpinItem", kSenseHairpinItem, 530, Design, false},
    {"kAntisenseHairpinItem", kAntisenseHairpinItem, 531, Design, false},
    {"kSenseDimerItem", kSenseDimerItem, 532, Design, false},
    {"kAntisenseDimerItem", kAntisenseDimerItem, 533, Design, false},
    {"kSenseFalsePrimingItem", kSenseFalsePrimingItem, 534, Design, false},
    {"kCrossDimerItem", kCrossDimerItem, 535, Design, false},
    {"kAntisenseFalsePrimingItem", kAntisenseFalsePrimingItem, 536, Design, false},
    {"kSenseStabilityItem", kSenseStabilityItem, 537, Design, false},
    {"kAntisenseStabilityItem", kAntisenseStabilityItem, 538, Design, false},
    {"kHybridizationTimeItem", kHybridizationTimeItem, 539, Design, false},
    {"kOpticalActivityItem", kOpticalActivityItem, 511, Design, false},
    {"M_FILE", M_FILE, 32000, All, true},
    {"kNewMenu", kNewMenu, 1100, Both, true},
    {"kOpenMenu", kOpenMenu, 1101, Both, true},
    {"kRecentFilesMenu", kRecentFilesMenu, 712, Tarvelyn, true},
    {"kEditMenu", kEditMenu, 720, Tarvelyn | Design, true},
    {"kViewMenu", kViewMenu, 730, Tarvelyn | Design, true},
    {"kGroupingMenu", kGroupingMenu, 1017, Tarvelyn, true},
    {"kTranslationMenu", kTranslationMenu, 150, Tarvelyn, true},
    {"kFunctionMenu", kFunctionMenu, 1200, Main | Design, true},
    {"kTarvelynFunctionMenu", kTarvelynFunctionMenu, 706, Tarvelyn, true},
    {"kSpeakerMenu", kSpeakerMenu, 1010, Tarvelyn, true},
    {"kWindowMenu", kWindowMenu, 565, All, true},
    {"kHelpMenu", kHelpMenu, 1300, All, true},
    {"kNewDnaItem", kNewDnaItem, 105, Both, false},
    {"kNewProteinItem", kNewProteinItem, 115, Both, false},
    {"kOpenDnaItem", kOpenDnaItem, 120, Both, false},
    {"kOpenProteinItem", kOpenProteinItem, 130, Both, false},
    {"kOpenAlignmentItem", kOpenAlignmentItem, 557, Both, false},
    {"kInsertSequenceItem", kInsertSequenceItem, 556, Tarvelyn, false},
    {"kSaveItem", kSaveItem, 32004, Tarvelyn, false},
    {"kSaveAsItem", kSaveAsItem, 32005, Tarvelyn, false},
    {"kPreferencesItem", kPreferencesItem, 140, All, false},
    {"kDegenerateBasesItem", kDegenerateBasesItem, 1141, All, false},
    {"kPrintItem", kPrintItem, 32008, Tarvelyn | Design, false},
    {"M_FILE_QUIT", M_FILE_QUIT, 32009, All, false},
    {"kCutItem", kCutItem, 722, Tarvelyn, false},
    {"kCopyItem", kCopyItem, 723, Tarvelyn, false},
    {"kPasteItem", kPasteItem, 724, Tarvelyn, false},
    {"kFindItem", kFindItem, 731, Tarvelyn | Design, false},
    {"kFindNextItem", kFindNextItem, 732, Tarvelyn | Design, false},
    {"kGoToItem", kGoToItem, 733, Tarvelyn, false},
    {"kSeqNoItem", kSeqNoItem, 145, Tarvelyn, false},
    {"kShowHeaderItem", kShowHeaderItem, 146, Tarvelyn, false},
    {"kGroup3Item", kGroup3Item, 148, Tarvelyn, false},
    {"kGroup10Item", kGroup10Item, 149, Tarvelyn, false},
    {"kSenseItem", kSenseItem, 1015, Tarvelyn, false},
    {"kAntisenseItem", kAntisenseItem, 1016, Tarvelyn, false},
    {"kBothStrandsItem", kBothStrandsItem, 734, Tarvelyn, false},
    {"kToDnaItem", kToDnaItem, 151, Tarvelyn, false},
    {"kToProteinItem", kToProteinItem, 153, Tarvelyn, false},
    {"kSelectCodonTableItem", kSelectCodonTableItem, 154, Tarvelyn, false},
    {"kEditCodonTableItem", kEditCodonTableItem, 142, Tarvelyn, false},
    {"kTarvelynItem", kTarvelynItem, 544, Main | Design, false},
    {"kRestrictionEnzymesItem", kRestrictionEnzymesItem, 545, All, false},
    {"kPrimerDesignItem", kPrimerDesignItem, 546, Both, false},
    {"kMotifsItem", kMotifsItem, 740, All, false},
    {"kAlignCrossSpeciesItem", kAlignCrossSpeciesItem, 555, Tarvelyn, false},
    {"kBiasMajorityItem", kBiasMajorityItem, 804, Tarvelyn, false},
    {"kReadSequenceItem", kReadSequenceItem, 1011, Tarvelyn, false},
    {"kReadKeysItem", kReadKeysItem, 1012, Tarvelyn, false},
    {"kHelpContentsItem", kHelpContentsItem, 32462, All, false},
    {"kHelpSearchItem", kHelpSearchItem, 32457, All, false},
    {"kHelpUsingItem", kHelpUsingItem, 32452, All, false},
    {"kAboutItem", kAboutItem, 160, All, false},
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
    {"kBiasMajorityFirstItem", kBiasMajorityFirstItem, 2021},
    {"kBiasMajorityLastItem", kBiasMajorityLastItem, 2040},
    {"kBatchSummaryCommand", kBatchSummaryCommand, 751},
    {"kOpenByPathCommand", kOpenByPathCommand, 316},
    {"kOkCommand", kOkCommand, 284},
    {"kCancelCommand", kCancelCommand, 285},
    {"kHelpCommand", kHelpCommand, 315},
    {"kDefaultsCommand", kDefaultsCommand, 277},
    {"kStopProgressCommand", kStopProgressCommand, 322},
    {"kRunPcrCommand", kRunPcrCommand, 337},
    {"kRunTileCommand", kRunTileCommand, 10130},
    {"kChooseTileReferenceCommand", kChooseTileReferenceCommand, 10131},
    {"kChooseTileBackgroundCommand", kChooseTileBackgroundCommand, 10132},
    {"kTileRowsCommand", kTileRowsCommand, 10133},
    {"kEditTilePrimerCommand", kEditTilePrimerCommand, 10134},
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
    {"kPrintDatabaseCommand", kPrintDatabaseCommand, 1001},
    {"kDatabaseHelpCommand", kDatabaseHelpCommand, 1008},
    {"kDatabaseListCommand", kDatabaseListCommand, 565},
    {"kPrimerGridClickCommand", kPrimerGridClickCommand, 245},
    {"kPairGridMarkCommand", kPairGridMarkCommand, 302},
    {"kDatabaseChoiceCommand", kDatabaseChoiceCommand, 328},
    {"kNameFieldEnterCommand", kNameFieldEnterCommand, 329},
    {"kNameFieldLeaveCommand", kNameFieldLeaveCommand, 330},
    {"kSenseStrandCommand", kSenseStrandCommand, 231},
    {"kPcrPrimersCommand", kPcrPrimersCommand, 267},
    {"kSequencingPrimersCommand", kSequencingPrimersCommand, 268},
    {"kHybridizationProbesCommand", kHybridizationProbesCommand, 269},
    {"kSearchParametersCommand", kSearchParametersCommand, 270},
    {"kStringencyCommand", kStringencyCommand, 271},
    {"kCriterionSwitchCommand", kCriterionSwitchCommand, 273},
    {"kFalsePrimingFilesCommand", kFalsePrimingFilesCommand, 318},
    {"kAbortSearchCommand", kAbortSearchCommand, 253},
    {"kRunSearchCommand", kRunSearchCommand, 299},
    {"kAntisenseStrandCommand", kAntisenseStrandCommand, 255},
    {"kAntisenseSwitchCommand", kAntisenseSwitchCommand, 231},
    {"kSenseSwitchCommand", kSenseSwitchCommand, 255},
    {"kDirectSelectDrawnCommand", kDirectSelectDrawnCommand, 257},
    {"kAllStructuresCommand", kAllStructuresCommand, 263},
    {"kMultiplexRowsCommand", kMultiplexRowsCommand, 1007},
    {"kCrossDimerReportCommand", kCrossDimerReportCommand, 263},
};

// The Primer Database window's menu bar 707: every id it holds, by name.
constexpr NumberCase kDatabaseBarCases[] = {
    {"M_FILE", M_FILE, 32000},
    {"kSaveItem", kSaveItem, 32004},
    {"kExportDatabaseMenu", kExportDatabaseMenu, 2054},
    {"kExportDatabaseTsvItem", kExportDatabaseTsvItem, 2055},
    {"kExportDatabaseCsvItem", kExportDatabaseCsvItem, 2056},
    {"kExportDatabaseFastaItem", kExportDatabaseFastaItem, 2057},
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

// The Multiplex/Nested Primers window's menu bar 800: every id it holds, by name.
constexpr NumberCase kMultiplexBarCases[] = {
    {"M_FILE", M_FILE, 32000},
    {"kPreferencesItem", kPreferencesItem, 140},
    {"kDegenerateBasesItem", kDegenerateBasesItem, 1141},
    {"kPrintItem", kPrintItem, 32008},
    {"kExportMultiplexMenu", kExportMultiplexMenu, 2058},
    {"kExportMultiplexTsvItem", kExportMultiplexTsvItem, 2059},
    {"kExportMultiplexCsvItem", kExportMultiplexCsvItem, 2060},
    {"M_FILE_QUIT", M_FILE_QUIT, 32009},
    {"kMultiplexMenu", kMultiplexMenu, 801},
    {"kAddPrimerItem", kAddPrimerItem, 1005},
    {"kDeletePrimerItem", kDeletePrimerItem, 550},
    {"kFunctionMenu", kFunctionMenu, 1200},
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

// The In-silico PCR window's menu bar 810.
constexpr NumberCase kInSilicoPcrBarCases[] = {
    {"M_FILE", M_FILE, 32000},
    {"kPrintItem", kPrintItem, 32008},
    {"kExportProductsFastaItem", kExportProductsFastaItem, 2061},
    {"kExportProductsTsvItem", kExportProductsTsvItem, 2062},
    {"kClosePcrItem", kClosePcrItem, 2063},
    {"M_FILE_QUIT", M_FILE_QUIT, 32009},
    {"kFunctionMenu", kFunctionMenu, 1200},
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

// The Tiling Panel window's menu bar 820.
constexpr NumberCase kTileBarCases[] = {
    {"M_FILE", M_FILE, 32000},
    {"kOpenTileItem", kOpenTileItem, 2067},
    {"kSaveTileItem", kSaveTileItem, 2068},
    {"kSaveTileAsItem", kSaveTileAsItem, 2069},
    {"kPrintItem", kPrintItem, 32008},
    {"kExportTileMenu", kExportTileMenu, 2066},
    {"kExportPrimerBedItem", kExportPrimerBedItem, 2070},
    {"kExportPrimerBedSixItem", kExportPrimerBedSixItem, 2071},
    {"kExportAmpliconBedItem", kExportAmpliconBedItem, 2072},
    {"kExportTilePrimersItem", kExportTilePrimersItem, 2073},
    {"kExportAmpliconFastaItem", kExportAmpliconFastaItem, 2074},
    {"kExportPoolOrderItem", kExportPoolOrderItem, 2075},
    {"kCloseTileItem", kCloseTileItem, 2076},
    {"M_FILE_QUIT", M_FILE_QUIT, 32009},
    {"kFunctionMenu", kFunctionMenu, 1200},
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

// Each case names its number, and the menu bar holds the named ids and no others.
void ExpectBarHoldsExactly(long menuBar, std::span<const NumberCase> cases)
{
    std::set<long> named;
    for (const NumberCase& entry : cases) {
        EXPECT_EQ(entry.named, entry.number) << entry.name;
        named.insert(entry.named);
    }
    std::set<long> held;
    for (const auto& [id, submenu] : ItemsOf(menuBar))
        held.insert(id);
    EXPECT_EQ(held, named) << "menu bar " << menuBar;
}

bool IsOn(unsigned bars, Bar wanted)
{
    return (bars & wanted) != 0;
}

constexpr std::pair<Bar, long> kMenuBars[] = {{Main, 9001}, {Tarvelyn, 100}, {Design, 500}};

TEST(CommandIdsTest, NamesHoldTheNumbersTheyWereDesignedWith)
{
    for (const MenuCase& entry : kMenuCases)
        EXPECT_EQ(entry.named, entry.number) << entry.name;
    for (const NumberCase& entry : kOtherCommands)
        EXPECT_EQ(entry.named, entry.number) << entry.name;
}

TEST(CommandIdsTest, EveryNamedMenuIdIsInItsMenuResource)
{
    for (const auto& [bar, menuBar] : kMenuBars) {
        const std::map<long, bool> items = ItemsOf(menuBar);
        ASSERT_FALSE(items.empty()) << "menu bar " << menuBar;
        for (const MenuCase& entry : kMenuCases) {
            if (entry.number == 9001 || entry.number == 100 || entry.number == 500 || !IsOn(entry.bar, bar))
                continue;
            const auto found = items.find(entry.named);
            ASSERT_NE(found, items.end()) << entry.name << " in menu bar " << menuBar;
            EXPECT_EQ(found->second, entry.submenu) << entry.name << " in menu bar " << menuBar;
        }
    }
}

TEST(CommandIdsTest, EveryIdOfAMenuResourceHasAName)
{
    for (const auto& [bar, menuBar] : kMenuBars) {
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
    ExpectBarHoldsExactly(707, kDatabaseBarCases);
}

// The Synthesis Order Form window's menu bar 709.
constexpr NumberCase kOrderFormBarCases[] = {
    {"M_FILE", M_FILE, 32000},
    {"kSaveItem", kSaveItem, 32004},
    {"kExportOrderCsvItem", kExportOrderCsvItem, 2053},
    {"kPreferencesItem", kPreferencesItem, 140},
    {"kDegenerateBasesItem", kDegenerateBasesItem, 1141},
    {"kPrintItem", kPrintItem, 32008},
    {"M_FILE_QUIT", M_FILE_QUIT, 32009},
    {"kFunctionMenu", kFunctionMenu, 1200},
    {"kTarvelynItem", kTarvelynItem, 544},
    {"kRestrictionEnzymesItem", kRestrictionEnzymesItem, 545},
    {"kMotifsItem", kMotifsItem, 740},
    {"kWindowMenu", kWindowMenu, 565},
    {"kHelpMenu", kHelpMenu, 1300},
    {"kHelpContentsItem", kHelpContentsItem, 32462},
    {"kHelpSearchItem", kHelpSearchItem, 32457},
    {"kHelpUsingItem", kHelpUsingItem, 32452},
    {"kAboutItem", kAboutItem, 160},
};

TEST(CommandIdsTest, TheOrderFormMenuBarHoldsExactlyItsNamedIds)
{
    EXPECT_EQ(kOrderFormMenuBar, 709);
    ExpectBarHoldsExactly(709, kOrderFormBarCases);
}

TEST(CommandIdsTest, TheMultiplexMenuBarHoldsExactlyItsNamedIds)
{
    EXPECT_EQ(kMultiplexMenuBar, 800);
    ExpectBarHoldsExactly(800, kMultiplexBarCases);
}

TEST(CommandIdsTest, TheInSilicoPcrMenuBarHoldsExactlyItsNamedIds)
{
    EXPECT_EQ(kInSilicoPcrMenuBar, 810);
    ExpectBarHoldsExactly(810, kInSilicoPcrBarCases);
}

TEST(CommandIdsTest, TheTileMenuBarHoldsExactlyItsNamedIds)
{
    EXPECT_EQ(kTileMenuBar, 820);
    ExpectBarHoldsExactly(820, kTileBarCases);
}

TEST(CommandIdsTest, ItemsAddedAtRunTimeDoNotClashWithTheResources)
{
    for (const auto& [bar, menuBar] : kMenuBars) {
        const std::map<long, bool> items = ItemsOf(menuBar);
        for (long id = kRecentFirstItem; id <= kRecentLastItem; ++id)
            EXPECT_EQ(items.count(id), 0u) << id << " in menu bar " << menuBar;
        for (long id = kWindowFirstItem; id <= kWindowLastItem; ++id)
            EXPECT_EQ(items.count(id), 0u) << id << " in menu bar " << menuBar;
        for (long id = kBiasMajorityFirstItem; id <= kBiasMajorityLastItem && bar == Tarvelyn; ++id)
            EXPECT_EQ(items.count(id), 0u) << id << " in menu bar " << menuBar;
    }
}

} // namespace
