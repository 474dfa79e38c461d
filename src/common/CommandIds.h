#pragma once
// The ids of the program's commands: its menu bars and menu items (res/menus/<id>.menu holds
// the same numbers) and the commands that the buttons and lists of its windows send. The class
// library names its own: M_FILE and M_FILE_QUIT, NULLcmd and MODELcmd (platform/classlib/PWR_Defs.h).

namespace CommandIds {

// Menu bars.
inline constexpr long kMainMenuBar = 9001;
inline constexpr long kTarvelynMenuBar = 100;
inline constexpr long kSitesMenuBar = 700;
inline constexpr long kDatabaseMenuBar = 707;
inline constexpr long kDesignMenuBar = 500;
inline constexpr long kOrderFormMenuBar = 709;
inline constexpr long kMultiplexMenuBar = 800;
inline constexpr long kInSilicoPcrMenuBar = 810;
inline constexpr long kTileMenuBar = 820;

// Submenus.
inline constexpr long kNewMenu = 1100;
inline constexpr long kOpenMenu = 1101;
inline constexpr long kRecentFilesMenu = 712;
inline constexpr long kEditMenu = 720;
inline constexpr long kViewMenu = 730;
inline constexpr long kGroupingMenu = 1017;
inline constexpr long kTranslationMenu = 150;
inline constexpr long kFunctionMenu = 1200;
inline constexpr long kTarvelynFunctionMenu = 706;
inline constexpr long kSpeakerMenu = 1010;
inline constexpr long kWindowMenu = 565;
inline constexpr long kHelpMenu = 1300;
inline constexpr long kDatabaseMenu = 1030;
inline constexpr long kExportMenu = 1031;
inline constexpr long kOrderFormMenu = 1032;
// The primer design menu bar's own submenus.
inline constexpr long kPrintMenu = 2040;
inline constexpr long kExportResultsMenu = 2050;
inline constexpr long kExportDatabaseMenu = 2054;
inline constexpr long kExportMultiplexMenu = 2058;
inline constexpr long kCopyPrimerMenu = 805;
inline constexpr long kSearchMenu = 540;
inline constexpr long kGraphMenu = 520;
inline constexpr long kReportMenu = 524;
inline constexpr long kHairpinReportMenu = 525;
inline constexpr long kDimerReportMenu = 526;
inline constexpr long kFalsePrimingReportMenu = 527;
inline constexpr long kStabilityReportMenu = 528;
// The Multiplex/Nested Primers window's own submenu: Add Primer and Delete Primer.
inline constexpr long kMultiplexMenu = 801;

// File.
inline constexpr long kNewDnaItem = 105;
inline constexpr long kNewRnaItem = 110;  // no menu shows it
inline constexpr long kNewProteinItem = 115;
inline constexpr long kOpenDnaItem = 120;
inline constexpr long kOpenRnaItem = 125;  // no menu shows it
inline constexpr long kOpenProteinItem = 130;
inline constexpr long kOpenAlignmentItem = 557;
inline constexpr long kInsertSequenceItem = 556;
inline constexpr long kSaveItem = 32004;
inline constexpr long kSaveAsItem = 32005;
inline constexpr long kPreferencesItem = 140;
// The update code of a change of the preferences, sent by Preferences and Rating Parameters.
inline constexpr long kPreferencesChanged = kPreferencesItem;
inline constexpr long kDegenerateBasesItem = 1141;
inline constexpr long kPrintItem = 32008;
// The recent-file entries, newest first, added at run time.
inline constexpr long kRecentFirstItem = 331;
inline constexpr long kRecentLastItem = 334;

// Edit.
inline constexpr long kCutItem = 722;
inline constexpr long kCopyItem = 723;
inline constexpr long kPasteItem = 724;
inline constexpr long kFindItem = 731;
inline constexpr long kFindNextItem = 732;
inline constexpr long kGoToItem = 733;

// View.
inline constexpr long kSeqNoItem = 145;
inline constexpr long kShowHeaderItem = 146;
inline constexpr long kGroup3Item = 148;
inline constexpr long kGroup10Item = 149;
inline constexpr long kSenseItem = 1015;
inline constexpr long kAntisenseItem = 1016;
inline constexpr long kBothStrandsItem = 734;

// Translation.
inline constexpr long kToDnaItem = 151;
inline constexpr long kToProteinItem = 153;
inline constexpr long kSelectCodonTableItem = 154;
inline constexpr long kEditCodonTableItem = 142;

// Function.
inline constexpr long kTarvelynItem = 544;
inline constexpr long kRestrictionEnzymesItem = 545;
inline constexpr long kPrimerDesignItem = 546;
inline constexpr long kMotifsItem = 740;
inline constexpr long kAlignCrossSpeciesItem = 555;
// Stays disabled until an alignment is shown, which gives it a submenu of the rows.
inline constexpr long kBiasMajorityItem = 804;
// One item for each of the alignment's first 20 rows, added while an alignment is shown.
inline constexpr long kBiasMajorityFirstItem = 2021;
inline constexpr long kBiasMajorityLastItem = 2040;
inline constexpr long kReadSequenceItem = 1011;
inline constexpr long kReadKeysItem = 1012;

// Window: one entry for each window but the front one, added at run time.
inline constexpr long kWindowFirstItem = 566;
inline constexpr long kWindowLastItem = 584;

// Help.
inline constexpr long kHelpContentsItem = 32462;
inline constexpr long kHelpSearchItem = 32457;
inline constexpr long kHelpUsingItem = 32452;
inline constexpr long kAboutItem = 160;

// The primer design window's Save to Database, which opens the Primer Database window.
inline constexpr long kSaveToDatabaseItem = 510;

// The Primer Database window (menu bar 707): Edit, Database, Function > Export, Import and
// Order Form.
inline constexpr long kAddPrimerItem = 1005;
inline constexpr long kDeletePrimerItem = 550;
inline constexpr long kEditPrimerItem = 721;
inline constexpr long kCopyPrimersItem = 808;
inline constexpr long kAddDatabaseItem = 1003;
inline constexpr long kDeleteDatabaseItem = 1004;
inline constexpr long kExportSelectedItem = 548;
inline constexpr long kExportMarkedItem = 549;
inline constexpr long kImportPrimerItem = 551;
inline constexpr long kNewOrderFormItem = 553;
inline constexpr long kOpenOrderFormItem = 554;
// Its tool buttons and controls: the print and help buttons, the database list button (the
// number of the Window menu), a click in the primer grid, a mark in the current-pair grid, a
// name chosen in the database list, and the name field taking and losing the focus.
inline constexpr long kPrintDatabaseCommand = 1001;
inline constexpr long kDatabaseHelpCommand = 1008;
inline constexpr long kDatabaseListCommand = 565;
inline constexpr long kPrimerGridClickCommand = 245;
inline constexpr long kPairGridMarkCommand = 302;
inline constexpr long kDatabaseChoiceCommand = 328;
inline constexpr long kNameFieldEnterCommand = 329;
inline constexpr long kNameFieldLeaveCommand = 330;
// The primer entry dialog's strand buttons.
inline constexpr long kSenseStrandCommand = 231;
inline constexpr long kAntisenseStrandCommand = 255;
// Primer design: File > Print, Edit > Copy, View.
inline constexpr long kPrintPairItem = 2041;
inline constexpr long kPrintSearchResultsItem = 2042;
// The Search Results window's File > Export Search Results.
inline constexpr long kExportResultsTsvItem = 2051;
inline constexpr long kExportResultsCsvItem = 2052;
// The Synthesis Order Form window's File > Export for Ordering.
inline constexpr long kExportOrderCsvItem = 2053;
// The Primer Database window's File > Export Database.
inline constexpr long kExportDatabaseTsvItem = 2055;
inline constexpr long kExportDatabaseCsvItem = 2056;
inline constexpr long kExportDatabaseFastaItem = 2057;
// The Multiplex/Nested Primers window's File > Export Multiplex Set.
inline constexpr long kExportMultiplexTsvItem = 2059;
inline constexpr long kExportMultiplexCsvItem = 2060;
inline constexpr long kCopySensePrimerItem = 806;
inline constexpr long kCopyAntisensePrimerItem = 807;
inline constexpr long kMinorityConsensusItem = 506;
inline constexpr long kMajorityConsensusItem = 507;
inline constexpr long kAntisensePrimerItem = 508;
inline constexpr long kSensePrimerItem = 509;

// Primer design: Search.
inline constexpr long kSearchItem = 541;
inline constexpr long kSearchResultsItem = 542;
inline constexpr long kEditCurrentPrimerItem = 543;
inline constexpr long kMultiplexItem = 711;
// Function > In-silico PCR, and that window's File menu: its exports and Close.
inline constexpr long kInSilicoPcrItem = 2064;
inline constexpr long kExportProductsFastaItem = 2061;
inline constexpr long kExportProductsTsvItem = 2062;
inline constexpr long kClosePcrItem = 2063;
// Function > Tiling Panel, and that window's File menu: the design saved and opened, each of
// its exports, and Close.
inline constexpr long kTilingPanelItem = 2065;
inline constexpr long kExportTileMenu = 2066;
inline constexpr long kOpenTileItem = 2067;
inline constexpr long kSaveTileItem = 2068;
inline constexpr long kSaveTileAsItem = 2069;
inline constexpr long kExportPrimerBedItem = 2070;
inline constexpr long kExportPrimerBedSixItem = 2071;
inline constexpr long kExportAmpliconBedItem = 2072;
inline constexpr long kExportTilePrimersItem = 2073;
inline constexpr long kExportAmpliconFastaItem = 2074;
inline constexpr long kExportPoolOrderItem = 2075;
inline constexpr long kCloseTileItem = 2076;

// Primer design: Graph.
inline constexpr long kTmGraphItem = 521;
inline constexpr long kGcGraphItem = 522;
inline constexpr long kStabilityGraphItem = 523;

// Primer design: Report. The structure reports of each primer, the pair's cross dimers, the
// internal stability of each primer, and the two small calculators.
inline constexpr long kSenseHairpinItem = 530;
inline constexpr long kAntisenseHairpinItem = 531;
inline constexpr long kSenseDimerItem = 532;
inline constexpr long kAntisenseDimerItem = 533;
inline constexpr long kSenseFalsePrimingItem = 534;
inline constexpr long kCrossDimerItem = 535;
inline constexpr long kAntisenseFalsePrimingItem = 536;
inline constexpr long kSenseStabilityItem = 537;
inline constexpr long kAntisenseStabilityItem = 538;
inline constexpr long kHybridizationTimeItem = 539;
inline constexpr long kOpticalActivityItem = 511;

// The primer design window's controls: the A and S switches, the Direct Select box drawn, and
// the structure panel's All button.
inline constexpr long kAntisenseSwitchCommand = 231;
inline constexpr long kSenseSwitchCommand = 255;
inline constexpr long kDirectSelectDrawnCommand = 257;
inline constexpr long kAllStructuresCommand = 263;

// The Multiplex/Nested Primers window: rows chosen in its table, and its Cross Dimer Report
// button.
inline constexpr long kMultiplexRowsCommand = 1007;
inline constexpr long kCrossDimerReportCommand = 263;

// The batch search of the primer design document; the design menu's Search offers the folder,
// the report file and the run, and the run sends the summary.
inline constexpr long kBatchSummaryCommand = 751;
inline constexpr long kBatchReportFileCommand = 752;
inline constexpr long kBatchFolderCommand = 753;
inline constexpr long kBatchRunCommand = 754;

// The sequence document: open the file at the path that comes with it (the batch search).
inline constexpr long kOpenByPathCommand = 316;

// Buttons that dialogs share.
inline constexpr long kOkCommand = 284;
inline constexpr long kCancelCommand = 285;
inline constexpr long kHelpCommand = 315;
inline constexpr long kDefaultsCommand = 277;

// A structure mark of a primer's properties: the window shows or reports that kind.
inline constexpr long kStructureMarkCommand = 264;

// The Edit Primer window: analyse the edited primer, find its restriction sites, move it to a
// more stable priming site; a mouse button released on the protein line.
inline constexpr long kAnalyzePrimerCommand = 254;
inline constexpr long kPrimerSitesCommand = 289;
inline constexpr long kMoreStableSiteCommand = 335;
inline constexpr long kProteinLineReleasedCommand = 336;

// The In-silico PCR window's Run button.
inline constexpr long kRunPcrCommand = 337;

// The progress window's Cancel.
inline constexpr long kStopProgressCommand = 322;

// The Preferences window's button to the Rating Parameters window.
inline constexpr long kRatingParametersCommand = 1001;

// The Select Multiple Files dialog.
inline constexpr long kAddFilesCommand = 281;
inline constexpr long kRemoveFilesCommand = 282;
inline constexpr long kFileTypeCommand = 319;
inline constexpr long kVolumeCommand = 1002;

// The codon-table dialogs: the three reading frames (247 to 249), a choice in the list of
// tables, New and Delete of a table, and the Select dialog's Edit.
inline constexpr long kFirstFrameCommand = 247;
inline constexpr long kCodonTableChoiceCommand = 258;
inline constexpr long kNewCodonTableCommand = 281;
inline constexpr long kDeleteCodonTableCommand = 282;
inline constexpr long kEditCodonTablesCommand = 286;

// The Search Criteria window: the three Search For choices and its Search Parameters button.
inline constexpr long kPcrPrimersCommand = 267;
inline constexpr long kSequencingPrimersCommand = 268;
inline constexpr long kHybridizationProbesCommand = 269;
inline constexpr long kSearchParametersCommand = 270;
// The search parameter windows: a stringency level, a criterion's check box, the FILES button.
inline constexpr long kStringencyCommand = 271;
inline constexpr long kCriterionSwitchCommand = 273;
inline constexpr long kFalsePrimingFilesCommand = 318;
// The Search Progress window: abort the search, and run it.
inline constexpr long kAbortSearchCommand = 253;
inline constexpr long kRunSearchCommand = 299;

// The Align dialog: move names into and out of the chosen sequences, and open the aligner's
// parameters.
inline constexpr long kAddAlignSequencesCommand = 281;
inline constexpr long kRemoveAlignSequencesCommand = 282;
inline constexpr long kAlignParametersCommand = 286;
// The Alignment Parameters window: the two pairwise speeds and the two restore-defaults buttons.
inline constexpr long kSlowPairwiseCommand = 323;
inline constexpr long kFastPairwiseCommand = 324;
inline constexpr long kPairwiseDefaultsCommand = 325;
inline constexpr long kMultipleDefaultsCommand = 326;
// The Alignment Progress window: abort the aligner.
inline constexpr long kAbortAlignmentCommand = 253;

// The Tarvelyn window: the pointer entering and leaving a tool button, and a choice in its
// sequence list and in its view list.
inline constexpr long kToolEnterCommand = 326;
inline constexpr long kToolLeaveCommand = 327;
inline constexpr long kSequenceChoiceCommand = 1002;
inline constexpr long kViewChoiceCommand = 298;

// The Edit Enzymes and Edit Motifs window: a choice in its list of records, and its Add,
// Delete and Edit buttons.
inline constexpr long kEditorChoiceCommand = 313;
inline constexpr long kEditorAddCommand = 281;
inline constexpr long kEditorDeleteCommand = 282;
inline constexpr long kEditorEditCommand = 286;

// The site analysis windows: a check box that switches other controls sends one command when
// it becomes checked and another when it becomes cleared; plain boxes and radio buttons ask
// for what depends on them to be worked out again.
inline constexpr long kBoxCheckedCommand = 245;
inline constexpr long kBoxClearedCommand = 302;
inline constexpr long kRecomputeCommand = 287;
// The analysis window: move names between its lists, its Filter button and its Edit button.
inline constexpr long kAddSiteItemsCommand = 281;
inline constexpr long kRemoveSiteItemsCommand = 282;
inline constexpr long kFilterEnzymesCommand = 283;
inline constexpr long kEditSiteListCommand = 286;
// The Filter Enzymes dialog's kinds of end.
inline constexpr long kBluntEndCommand = 305;
inline constexpr long kThreePrimeEndCommand = 306;
inline constexpr long kFivePrimeEndCommand = 307;
// The sites window's four views, filling the view shown, and its closing.
inline constexpr long kSitesSequenceCommand = 278;
inline constexpr long kSitesTableCommand = 279;
inline constexpr long kSitesMapCommand = 301;
inline constexpr long kSitesNotFoundCommand = 303;
inline constexpr long kFillSitesViewCommand = 289;
inline constexpr long kCloseSitesCommand = 309;

// The Search Results window: its view buttons, a click on a row, a row's Mark box ticked and
// cleared, and its header sort buttons (the Tm and GC% commands cross).
inline constexpr long kShowSenseResultsCommand = 231;
inline constexpr long kShowAntisenseResultsCommand = 255;
inline constexpr long kShowPairResultsCommand = 256;
inline constexpr long kResultRowClickCommand = 245;
inline constexpr long kResultMarkedCommand = 259;
inline constexpr long kResultUnmarkedCommand = 246;
inline constexpr long kSortByRatingCommand = 10117;
inline constexpr long kSortBySeqNoCommand = 10118;
inline constexpr long kSortByLengthCommand = 10119;
inline constexpr long kSortByGcCommand = 10120;
inline constexpr long kSortByTmCommand = 10121;
inline constexpr long kSortByProductSizeCommand = 10122;
inline constexpr long kSortByAnnealingCommand = 10123;
inline constexpr long kSortByOffTargetsCommand = 10124;
// The Tiling Panel window: Run, the reference and background files chosen, a row of its table
// clicked, and Edit Primer on the chosen primer.
inline constexpr long kRunTileCommand = 10130;
inline constexpr long kChooseTileReferenceCommand = 10131;
inline constexpr long kChooseTileBackgroundCommand = 10132;
inline constexpr long kTileRowsCommand = 10133;
inline constexpr long kEditTilePrimerCommand = 10134;
// The Print Search Results dialog: a result list chosen.
inline constexpr long kPrintListChosenCommand = 259;

} // namespace CommandIds
