/*
 * Holds the numbers of the language texts that the macro dialogs look up. ShowMacroNotice and
 * UiContext::Text take them as indexes into the language table. The list is not sorted by number;
 * SelectTitle (182), for example, comes after DeleteStep (211). Before adding a text, check its
 * number against every entry here.
 */
#pragma once

// The language texts of the macro dialogs, by number.
namespace MacroText {
// The palette dialog's OK caption, kOkText, uses the same number 4.
inline constexpr int Ok = 4;
inline constexpr int Cancel = 5;
inline constexpr int ManagerTitle = 8;
inline constexpr int DigitsOnly = 175;
inline constexpr int TreeCaption = 191;
inline constexpr int StepCaption = 192;
inline constexpr int RecordDelays = 193;
inline constexpr int RepeatWhileHeld = 194;
inline constexpr int RepeatToggle = 195;
inline constexpr int RepeatCount = 196;
inline constexpr int Insert = 197;
inline constexpr int Record = 198;
inline constexpr int StopRecording = 199;
inline constexpr int NewMacro = 200;
inline constexpr int EditStep = 201;
inline constexpr int Delete = 202;
inline constexpr int StepUp = 203;
inline constexpr int StepDown = 204;
inline constexpr int DeleteStep = 211;
inline constexpr int SelectTitle = 182;
inline constexpr int DelayTitle = 220;
inline constexpr int KeyTitle = 221;
inline constexpr int FirstMoveTitle = 222; // left, right, up, down
// Follows the four move titles that start at FirstMoveTitle, numbers 222 to 225.
inline constexpr int NotWritten = 226;
inline constexpr int NotRead = 227;
inline constexpr int NotALibrary = 228;
inline constexpr int LibraryNotSaved = 229;
inline constexpr int KeyByName = 230;
inline constexpr int ConfirmDelete = 232;
inline constexpr int NothingToDelete = 233;
inline constexpr int NoMacro = 234;
inline constexpr int StepLimit = 235;
inline constexpr int NoMacroToInsert = 236;
// MacroStepCommands shows this text whenever MacroEditing refuses to place a step.
inline constexpr int TooManySteps = 237;
inline constexpr int RenameTitle = 238;
inline constexpr int NewMacroTitle = 239;
inline constexpr int Duplicate = 241;
inline constexpr int EmptyName = 242;
inline constexpr int NewFolderTitle = 243;
inline constexpr int ExportMacroTitle = 253;
inline constexpr int ImportMacroTitle = 254;
inline constexpr int ExportGroupTitle = 255;
inline constexpr int ImportGroupTitle = 256;
inline constexpr int InUse = 257;
} // namespace MacroText
