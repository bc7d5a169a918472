/*
 * Fixes the number each reader and writer shows in the error box. IsWriteCode sorts those numbers
 * into writers and readers, so that CauseText can word a failure with cause 0. From 1001 to 1059
 * the codes come in write-then-read pairs, so an odd number there is a writer. From 1061 onwards
 * the order varies, and the writers are named one by one in the switch.
 */
#pragma once

// The program codes shown in the numbered error box. Every reader and writer owns exactly
// one code; the pairs are listed write-first unless the name says otherwise.
namespace carvelle::ErrorCode {

inline constexpr int ActionStringBuild = 1001;
inline constexpr int ActionStringDecode = 1002;
inline constexpr int MenuItemWrite = 1003;
inline constexpr int MenuItemRead = 1004;
inline constexpr int ShapeWrite = 1005;
inline constexpr int ShapeRead = 1006;
inline constexpr int SimpleTextWrite = 1007;
inline constexpr int SimpleTextRead = 1008;
inline constexpr int FlashWrite = 1009;
inline constexpr int FlashRead = 1010;
inline constexpr int AviWrite = 1011;
inline constexpr int AviRead = 1012;
inline constexpr int CheckBoxWrite = 1013;
inline constexpr int CheckBoxRead = 1014;
inline constexpr int RadioButtonWrite = 1015;
inline constexpr int RadioButtonRead = 1016;
inline constexpr int EditWrite = 1017;
inline constexpr int EditRead = 1018;
inline constexpr int SlidePictureWrite = 1019;
inline constexpr int SlidePictureRead = 1020;
inline constexpr int SlideShowWrite = 1021;
inline constexpr int SlideShowRead = 1022;
// 1023 is not assigned; 1024 stands alone and, being even, counts as a reader.
inline constexpr int SlideShowFolderConfig = 1024;
inline constexpr int MediaPlayerWrite = 1025;
inline constexpr int MediaPlayerRead = 1026;
inline constexpr int ExplorerWrite = 1027;
inline constexpr int ExplorerRead = 1028;
inline constexpr int ExplorerPlaceholderWrite = 1029;
inline constexpr int ExplorerPlaceholderRead = 1030;
inline constexpr int RichTextWrite = 1031;
inline constexpr int RichTextRead = 1032;
inline constexpr int TextBoxWrite = 1033;
inline constexpr int TextBoxRead = 1034;
inline constexpr int FadeLabelWrite = 1035;
inline constexpr int FadeLabelRead = 1036;
inline constexpr int ScrollTextWrite = 1037;
inline constexpr int ScrollTextRead = 1038;
inline constexpr int LinkWrite = 1039;
inline constexpr int LinkRead = 1040;
inline constexpr int TextWrite = 1041;
inline constexpr int TextRead = 1042;
inline constexpr int LabelWrite = 1043;
inline constexpr int LabelRead = 1044;
inline constexpr int ButtonWrite = 1045;
inline constexpr int ButtonRead = 1046;
inline constexpr int ImageWrite = 1047;
inline constexpr int ImageRead = 1048;
inline constexpr int ImageButtonWrite = 1049;
inline constexpr int ImageButtonRead = 1050;
inline constexpr int FontWrite = 1051;
inline constexpr int FontRead = 1052;
inline constexpr int StringWrite = 1053;
inline constexpr int StringRead = 1054;
inline constexpr int PictureWrite = 1055;
inline constexpr int PictureRead = 1056;
inline constexpr int TextEffectWrite = 1057;
inline constexpr int TextEffectRead = 1058;
inline constexpr int FontLabelsWrite = 1059;
inline constexpr int FontLabelsRead = 1060;
// From here the pairs may be read-first, so the odd/even rule of IsWriteCode no longer holds and
// each writer is named in its switch.
inline constexpr int InstallerRead = 1061;
inline constexpr int InstallerWrite = 1062;
inline constexpr int SettingsRead = 1063;
inline constexpr int SettingsWrite = 1064;
// This and the other unpaired codes above 1059 that IsWriteCode does not name, such as 1068, 1069,
// 1070, 1073 and 1074, count as readers: a failure with cause 0 is worded as a damaged file.
inline constexpr int PackageFolderCreate = 1065;
inline constexpr int PageListRead = 1066;
inline constexpr int PageListWrite = 1067;
inline constexpr int ExtractFolderCreate = 1068;
inline constexpr int ExecutableCopy = 1069;
inline constexpr int ProjectOpen = 1070;
inline constexpr int ProjectFileRead = 1071;
inline constexpr int ProjectFileWrite = 1072;
inline constexpr int PageTitleRead = 1073;
inline constexpr int PageOpenByIndex = 1074;
inline constexpr int PageFileRead = 1075;
inline constexpr int PageFileWrite = 1076;
inline constexpr int PageWrite = 1077;
inline constexpr int PageRead = 1078;
inline constexpr int CommandWrite = 1079;
inline constexpr int CommandRead = 1080;
inline constexpr int ObjectWrite = 1081;
inline constexpr int ObjectRead = 1082;
inline constexpr int PublishExecutable = 1083;
inline constexpr int TestFolderWrite = 1084;
inline constexpr int PublishFolderWrite = 1085;
inline constexpr int ListBoxWrite = 1086;
// Because its value equals ListBoxWrite, IsWriteCode counts it as a writer through that case; the
// switch could not name both, as duplicate case labels do not compile.
inline constexpr int TargetFileWrite = 1086; // shared with the list-box writer
inline constexpr int ListBoxRead = 1087;
inline constexpr int DropDownListWrite = 1088;
inline constexpr int DropDownListRead = 1089;
inline constexpr int TreeNodeCountWrite = 1090;
inline constexpr int TreeNodeCountRead = 1091;
inline constexpr int ListViewRead = 1092;
inline constexpr int ListViewWrite = 1093;
inline constexpr int TreeViewWrite = 1094;
inline constexpr int TreeViewRead = 1095;
inline constexpr int ShellComboBoxWrite = 1096;
inline constexpr int ShellComboBoxRead = 1097;
inline constexpr int ShellListViewWrite = 1098;
inline constexpr int ShellListViewRead = 1099;
// The numbering goes on at 1110 after 1099.
inline constexpr int ShellTreeViewWrite = 1110;
inline constexpr int ShellTreeViewRead = 1111;
inline constexpr int ItemWrite = 1112;
inline constexpr int ItemRead = 1113;
inline constexpr int ListColumnWrite = 1114;
inline constexpr int ListColumnRead = 1115;
inline constexpr int ToolButtonWrite = 1116;
inline constexpr int ToolButtonRead = 1117;
inline constexpr int StatusPanelWrite = 1118;
inline constexpr int StatusPanelRead = 1119;

// True for the codes of writers, whose failures without a system error are not damaged files.
constexpr bool IsWriteCode(int code) {
    // The two rules never overlap: every code named in the switch is 1062 or higher, beyond the
    // reach of the range rule below.
    switch (code) {
    case InstallerWrite:
    case SettingsWrite:
    case PageListWrite:
    case ProjectFileWrite:
    case PageFileWrite:
    case PageWrite:
    case CommandWrite:
    case ObjectWrite:
    case PublishExecutable:
    case TestFolderWrite:
    case PublishFolderWrite:
    case ListBoxWrite:
    case DropDownListWrite:
    case TreeNodeCountWrite:
    case ListViewWrite:
    case TreeViewWrite:
    case ShellComboBoxWrite:
    case ShellListViewWrite:
    case ShellTreeViewWrite:
    case ItemWrite:
    case ListColumnWrite:
    case ToolButtonWrite:
    case StatusPanelWrite:
        return true;
    // Examples: 1017 (EditWrite) is odd and in range, so a writer, and 1018 is even, so a reader.
    // 1061 (InstallerRead) is odd but above 1059, so a reader, while 1062 was caught by the
    // switch.
    default:
        // Below the installer entry the pairs are write-first; 1024 reads a folder's list.
        return code >= ActionStringBuild && code <= FontLabelsWrite && code % 2 == 1;
    }
}

} // namespace carvelle::ErrorCode
