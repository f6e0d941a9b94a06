#pragma once

class CCorvexDlg;
struct PendingFlags;

// A page stored a setting into the current profile: the settings block is marked for the next
// application (timer 30), and every page shows the record again.
void SettingsChanged(CCorvexDlg& window, PendingFlags& pending);
