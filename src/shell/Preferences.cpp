// SPDX-License-Identifier: MIT
#include "Preferences.h"

#include "SettingsStore.h"
#include "Text.h"
#include "Translated.h"

namespace {

// A stored text, or empty when it is blank after trimming.
std::string storedText(const SettingsStore& store, Setting setting)
{
    // A missing key reads as empty. A value that is not blank comes back untrimmed, so a stored "
    // Ann " keeps its blanks, while an all-blank value becomes empty.
    auto value = store.read(DefaultGroup, SettingName(setting), "");
    return TrimBlanks(value).empty() ? std::string() : value;
}

// A stored choice: "True" or "Wahr" after trimming means on, a missing key too.
bool storedChoice(const SettingsStore& store, Setting setting)
{
    // The "True" default makes a missing key count as on. Any other stored text, such as "False",
    // "1" or "yes", counts as off.
    const auto value = store.read(DefaultGroup, SettingName(setting), "True");
    const auto trimmed = TrimBlanks(value);
    return trimmed == "True" || trimmed == "Wahr";
}

// Only "True" or "False" is ever written, and storedChoice reads both back as the same choice.
const char* choiceText(bool on) { return on ? "True" : "False"; }

} // namespace

// Each of the three defaults becomes empty when its stored value is blank.
void LadeDefaults(Preferences& preferences, const SettingsStore& store)
{
    preferences.DefaultRealName = storedText(store, Setting::RealName);
    preferences.DefaultUserName = storedText(store, Setting::UserName);
    preferences.DefaultLicense = storedText(store, Setting::License);
}

// True only when both names are blank, so one stored name is enough to make it false.
bool PreferencesHoldNoName(const SettingsStore& store)
{
    return storedText(store, Setting::RealName).empty() && storedText(store, Setting::UserName).empty();
}

bool StoredBackupChoice(const SettingsStore& store) { return storedChoice(store, Setting::Backup); }

bool StoredDescriptionLimit(const SettingsStore& store) { return storedChoice(store, Setting::DescriptionLimit); }

// Fills the form from the store and also updates preferences. The default licence changes only
// when a non-blank licence is stored, so an empty stored licence keeps the current one. The backup
// and description-limit choices are always taken from the store, where a missing key means on.
PreferencesForm OpenPreferencesForm(Preferences& preferences, const SettingsStore& store)
{
    PreferencesForm form{storedText(store, Setting::RealName), storedText(store, Setting::UserName),
                         storedText(store, Setting::License), StoredBackupChoice(store), StoredDescriptionLimit(store)};
    if (!form.license.empty())
        preferences.DefaultLicense = form.license;
    preferences.MakeBackup = form.backup;
    preferences.LimitDescription = form.descriptionLimit;
    return form;
}

// The real name is checked before the username, so only the first refusal is returned. Text made
// only of blanks counts as missing. An empty result means the form may be saved.
std::string PreferencesFormRefusal(const PreferencesForm& form)
{
    if (TrimBlanks(form.realName).empty())
        return Translated("Preferences", "Enter your real name: it goes into the Author line of the parts you save.");
    if (TrimBlanks(form.userName).empty())
        return Translated("Preferences",
                          "Enter your username: it goes into the Author line and into new History lines.");
    return {};
}

// Each text is trimmed before it is written. The choices are set on preferences directly, while
// the three texts reach preferences by reading the store back through LadeDefaults.
void SavePreferencesForm(const PreferencesForm& form, Preferences& preferences, SettingsStore& store)
{
    store.write(DefaultGroup, SettingName(Setting::RealName), std::string(TrimBlanks(form.realName)));
    store.write(DefaultGroup, SettingName(Setting::UserName), std::string(TrimBlanks(form.userName)));
    store.write(DefaultGroup, SettingName(Setting::License), std::string(TrimBlanks(form.license)));
    store.write(DefaultGroup, SettingName(Setting::Backup), choiceText(form.backup));
    store.write(DefaultGroup, SettingName(Setting::DescriptionLimit), choiceText(form.descriptionLimit));
    preferences.MakeBackup = form.backup;
    preferences.LimitDescription = form.descriptionLimit;
    LadeDefaults(preferences, store); // what the History stub and Set Preferences offer from now on
}

// When no last path is stored, the store is asked for firstFolder as the default.
std::string StartFolder(const SettingsStore& store, const std::string& firstFolder)
{
    return store.read(DefaultGroup, SettingName(Setting::LastPath), firstFolder);
}

void StoreLastPath(SettingsStore& store, const std::string& folder)
{
    // The folder is written as given; nothing here checks that it exists.
    store.write(DefaultGroup, SettingName(Setting::LastPath), folder);
}
