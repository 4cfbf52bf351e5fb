// The settings operations of HomePageState: the fields <-> the preferences store.

#include "settings/preferences_store.h"
#include "settings/settings_model.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QDebug>

SettingsSnapshot HomePageState::settingsSnapshot() const {
    SettingsSnapshot s;
    s.soundEnabled = soundEnabled;
    s.theme = theme;
    s.ignoredVersion = ignoredVersion;
    s.pauseOnTray = pauseOnTray;
    s.isWatchMode = isWatchMode;
    s.mobileToolsEnabled = mobileToolsEnabled;
    s.watchModeAsked = watchModeAsked;
    s.showFps = showFps;
    s.exitMode = exitMode;
    s.mobileToolsOffset = mobileToolsOffset;
    s.storageMode = storageMode;
    s.storageLocationAsked = storageLocationAsked;
    s.autoRotate = autoRotate;
    s.fixedOrientation = fixedOrientation;
    s.appLanguage = appLanguage;
    s.virtualKeyboardEnabled = virtualKeyboardEnabled;
    s.virtualKeys = virtualKeys;
    s.gameNotes = m_gameNotes;
    s.localStorageCache = m_localStorageCache;
    s.deniedExternalRequests = deniedExternalRequests;
    s.iconFrameStyle = iconFrameStyle;
    s.iconFrameCustomColor = iconFrameCustomColor;
    s.iconFrameOpacity = iconFrameOpacity;
    s.customBackgroundPath = customBackgroundPath;
    s.backgroundFitMode = backgroundFitMode;
    s.customThemeColor = customThemeColor;
    s.iconFillRatio = iconFillRatio;
    s.recentGameIds = recentGameIds;
    s.gameSortMode = gameSortMode;
    s.storagePermissionIgnored = storagePermissionIgnored;
    s.padsIgnored = padsIgnored;
    s.gameViewSettings = gameViewSettings;
    return s;
}

void HomePageState::applySettingsSnapshot(const SettingsSnapshot& s) {
    soundEnabled = s.soundEnabled;
    theme = s.theme;
    ignoredVersion = s.ignoredVersion;
    pauseOnTray = s.pauseOnTray;
    isWatchMode = s.isWatchMode;
    mobileToolsEnabled = s.mobileToolsEnabled;
    watchModeAsked = s.watchModeAsked;
    showFps = s.showFps;
    exitMode = s.exitMode;
    mobileToolsOffset = s.mobileToolsOffset;
    storageMode = s.storageMode;
    storageLocationAsked = s.storageLocationAsked;
    autoRotate = s.autoRotate;
    fixedOrientation = s.fixedOrientation;
    appLanguage = s.appLanguage;
    virtualKeyboardEnabled = s.virtualKeyboardEnabled;
    virtualKeys = s.virtualKeys;
    changeGameNotes() = s.gameNotes;
    changeLocalStorageCache() = s.localStorageCache;
    deniedExternalRequests = s.deniedExternalRequests;
    iconFrameStyle = s.iconFrameStyle;
    iconFrameCustomColor = s.iconFrameCustomColor;
    iconFrameOpacity = s.iconFrameOpacity;
    customBackgroundPath = s.customBackgroundPath;
    backgroundFitMode = s.backgroundFitMode;
    customThemeColor = s.customThemeColor;
    iconFillRatio = s.iconFillRatio;
    recentGameIds = s.recentGameIds;
    gameSortMode = s.gameSortMode;
    storagePermissionIgnored = s.storagePermissionIgnored;
    padsIgnored = s.padsIgnored;
    gameViewSettings = s.gameViewSettings;
}

// The store answers from its in-memory copy, so the load completes before it returns; the steps
// keep their order (first batch, language, JSON keys, second batch) and the screen is refreshed
// after the language and at the end.
void HomePageState::loadSettings() {
    PreferencesStore* store = m_services.store;
    if (!store) return;
    SettingsSnapshot s = settingsSnapshot();
    settings::readFirstBatch(*store, s);
    applySettingsSnapshot(s);
    initLanguage();
    setState();

    s = settingsSnapshot();
    settings::readJsonKeys(*store, s);
    settings::readSecondBatch(*store, s);
    applySettingsSnapshot(s);
    setState();
}

bool HomePageState::writeSettingsKeys(PreferencesStore& store) {
    // The two large fields are lent to the snapshot rather than copied; nothing runs in between.
    // Each is written only when the store does not hold this very copy already (a collection wrote
    // it, or an earlier save); its text comes from the per-member cache, in pieces that the store
    // joins on its writer thread.
    const bool storageStored = m_localStorageRevision.heldBy(store, QStringLiteral("localStorageCache"));
    const bool notesStored = m_gameNotesRevision.heldBy(store, QStringLiteral("gameNotes"));
    SettingsSnapshot s;
    std::swap(s.localStorageCache, m_localStorageCache);
    std::swap(s.gameNotes, m_gameNotes);
    SettingsSnapshot rest = settingsSnapshot();
    std::swap(rest.localStorageCache, s.localStorageCache);
    std::swap(rest.gameNotes, s.gameNotes);
    if (storageStored)
        rest.localStorageCacheStored = true;
    else
        rest.localStorageCacheText = m_localStorageText.pieces(rest.localStorageCache);
    if (notesStored)
        rest.gameNotesStored = true;
    else
        rest.gameNotesText = m_gameNotesText.pieces(rest.gameNotes);
    const bool written = settings::writeSettingsKeys(store, rest);
    std::swap(m_localStorageCache, rest.localStorageCache);
    std::swap(m_gameNotes, rest.gameNotes);
    m_localStorageRevision.written = m_localStorageRevision.current;
    m_gameNotesRevision.written = m_gameNotesRevision.current;
    return written;
}

void HomePageState::settingsKeysCommitted() {
    m_localStorageRevision.stored = m_localStorageRevision.written;
    m_gameNotesRevision.stored = m_gameNotesRevision.written;
    // An import or a reset may have brought other pad keys: the open game takes them.
    ++padMappingRevision;
    // The store holds a whole history again.
    m_historyWriteBlocked = false;
}

void HomePageState::settingsKeysRefused() {
    m_localStorageRevision.refused();
    m_gameNotesRevision.refused();
}

bool HomePageState::StoredRevision::heldBy(const PreferencesStore& store, const QString& key) const {
    return stored == current && store.contains(key);
}

Json& HomePageState::changeGameNotes() {
    m_gameNotesText.forget();
    ++m_gameNotesRevision.current;
    return m_gameNotes;
}

Json& HomePageState::changeGameNotesMembers(MemberTexts texts) {
    for (auto& [key, text] : texts)
        m_gameNotesText.adopt(key, std::move(text));
    ++m_gameNotesRevision.current;
    return m_gameNotes;
}

bool HomePageState::saveGameNotes() {
    PreferencesStore* store = m_services.store;
    if (!store) return false;
    QPointer<HomePageState> self(this);
    const auto refused = [self](const QString& error) {
        if (error.isEmpty()) return;
        qWarning().noquote() << "[Notes] Save failed:" << error;
        if (!self) return;
        self->m_gameNotesRevision.refused();
        self->showSnackBar(AppLocale::t(QStringLiteral("noteSaveFailed")));
    };
    const quint64 revision = m_gameNotesRevision.current;
    if (!store->setText(QStringLiteral("gameNotes"), gameNotesText(), refused)) {
        refused(store->lastError());
        return false;
    }
    m_gameNotesRevision.stored = revision;
    return true;
}

JoinedText HomePageState::gameNotesText() {
    return m_gameNotesText.pieces(m_gameNotes);
}

// The save is queued whole: the store's copy holds it at once and the writer commits it as one
// transaction. The fields keep their values either way; a commit the disk refuses is undone in the
// store's copy, logged, and written again by the next save.
bool HomePageState::saveSettings() {
    PreferencesStore* store = m_services.store;
    if (!store) return false;
    if (store->inTransaction()) {
        // Part of a larger change that is committed as a whole by whoever opened it.
        if (writeSettingsKeys(*store)) return true;
        qWarning().noquote() << "[Settings] Save failed:" << store->lastError();
        return false;
    }
    QPointer<HomePageState> self(this);
    const auto refused = [self](const QString& error) {
        if (error.isEmpty()) return;
        qWarning().noquote() << "[Settings] Save failed, the stored settings are unchanged:" << error;
        if (self) self->settingsKeysRefused();
    };
    if (inStoreTransaction(
            *store, [&] { return writeSettingsKeys(*store); }, refused)) {
        settingsKeysCommitted();
        return true;
    }
    qWarning().noquote() << "[Settings] Save failed, the stored settings are unchanged:"
                         << store->lastError();
    return false;
}

Background HomePageState::getBackground() const {
    return backgroundFor(theme, customThemeColor, customBackgroundPath, backgroundFitMode);
}
