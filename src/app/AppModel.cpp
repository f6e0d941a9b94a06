/*
 * Builds the run-long model at start-up and writes it back when asked.
 */
#include "app/AppModel.h"

#include "app/ScreenScale.h"
#include "macro/MacroLibraryFile.h"
#include "platform/Platform.h"
#include "settings/DataFolder.h"
#include "text/CStdioFileEx.h"

// Before LoadAppModel has created settings, there is nothing to save.
void AppModel::SaveAll() const {
    if (!settings)
        return;
    settings->SaveSettings(settings->GetCurrentProfile());
    profileFiles->SaveAllProfiles();
}

void LoadAppModel(Platform& platform, AppModel& model) {
    model.folders = PrepareAppFolders(platform);
    // What a save killed midway left behind; the files it meant to replace are intact.
    CStdioFileEx::RemoveLeftoverTemporaries(DataFolder::ConfigFile(model.folders.data, u""));
    // Runs after the leftover temporaries are removed, so copies it makes through temporary files
    // are not swept away.
    SeedLanguageFiles(model.folders);
    model.uiScale = ScreenScale::UiScaleFor(platform.FullScreenSize());
    model.dpiScale = ScreenScale::DpiScaleFor(platform.LogicalDpi());

    model.texts.ChangeLanguage(model.folders.data, model.uiScale);
    LoadUserLibrary(model.folders.data, model.library);
    model.settings = std::make_unique<SettingsStore>(model.folders.data);
    // ProfileFiles takes the settings and the texts, so both must exist and the texts must already
    // be loaded.
    model.profileFiles =
        std::make_unique<ProfileFiles>(model.profiles, *model.settings, model.texts);
    model.settings->LoadSettings(*model.profileFiles);
    // Comes last because the sensor model is read from the settings just loaded.
    model.sensor.BuildSensorTables(model.settings->SensorModel());
}
