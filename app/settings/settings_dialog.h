#pragma once

#include <optional>

#include "common/alert_dialog.h"
#include "common/icons.h"
#include "settings/appearance.h"

#include <QPointer>

#include <functional>

class ChoiceSelector;
class ColorSwatch;
class HomePageState;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QVBoxLayout;
class ThemeGrid;
class ToggleSwitch;

// The settings dialog. It edits its own working copy of the seventeen settings values; the home
// page keeps showing the applied ones until "保存" copies the working copy back (what it copies
// depends on the layout) and saves. "取消", Escape or a click beside it drop the copy. The compact
// layout, used while the watch layout is on, has its own header band and fewer sections.
class SettingsDialog : public AlertDialog {
    Q_OBJECT
public:
    SettingsDialog(HomePageState* state, SettingsLayout layout);

    SettingsLayout layout() const { return m_layout; }
    const SettingsWorkingCopy& workingCopy() const { return m_copy; }
    // Copies the working copy into the controller, redraws the window, saves and closes.
    void apply();
    // Re-reads the working copy into every control.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each section is built, and shown again after a change, by its own file: settings_preferences
    // (preferences and rotation), settings_theme_picture (themes, custom colour, picture),
    // settings_card_style, settings_other_rows, and settings_compact_frame (the compact layout's
    // frame and recent strip). This file assembles them.

    // Builds the content (and the standard layout's title and buttons) in the current language.
    void build();
    QWidget* buildStandard();
    QWidget* buildCompact();
    QWidget* buildPreferences(QWidget* parent);
    QWidget* buildCompactPreferences(QWidget* parent);
    QWidget* buildRotation(QWidget* parent);
    QWidget* buildCompactRecent(QWidget* parent);
    QWidget* buildThemes(QWidget* parent, int columns, double ratio);
    QWidget* buildCustomThemeColorRow(QWidget* parent);
    QWidget* buildCardStyle(QWidget* parent);
    QWidget* buildPicture(QWidget* parent);
    QWidget* buildOther(QWidget* parent, bool compact);
    QWidget* switchRow(QWidget* parent, const QString& title, const QString& objectName,
                       bool SettingsWorkingCopy::*field, const QString& subtitle = {});
    // "手柄": the pads connected now, and the switch that ignores them.
    QWidget* padsRow(QWidget* parent);
    QWidget* actionRow(QWidget* parent, Icon icon, const QString& title, const QString& objectName,
                       bool external, std::function<void()> action);
    // Each section's controls show the working copy again.
    void refreshPreferences();
    void refreshThemes();
    void refreshCardStyle();
    void refreshPicture();
    void refreshRotation();
    void fitContentWidth();
    void choosePicture();
    void pickColor(Argb SettingsWorkingCopy::*field);
    // Closes the dialog without applying, then runs `next`.
    void leaveThen(std::function<void()> next);
    // An import or a reset replaced the stored values: they become the working copy. Sets
    // `*editsDropped` when edits not yet saved were thrown away.
    void takeReplacedValues(bool* editsDropped);

    QPointer<HomePageState> m_state;
    SettingsLayout m_layout;
    // The language the content was built in.
    QString m_builtLanguage;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    SettingsWorkingCopy m_copy;
    // The values the working copy started from: the copy differs from them once the user edited it.
    SettingsWorkingCopy m_startedFrom;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_scrollContent = nullptr;

    QList<QPair<ToggleSwitch*, bool SettingsWorkingCopy::*>> m_switches;
    ChoiceSelector* m_exitMode = nullptr;
    ChoiceSelector* m_language = nullptr;
    ThemeGrid* m_themeGrid = nullptr;
    QWidget* m_customThemeRow = nullptr;
    ColorSwatch* m_customThemeSwatch = nullptr;
    QLabel* m_customThemeHex = nullptr;
    QList<QPushButton*> m_styleChips;
    QWidget* m_frameColorRow = nullptr;
    ColorSwatch* m_frameColorSwatch = nullptr;
    QLabel* m_opacityLabel = nullptr;
    QSlider* m_opacitySlider = nullptr;
    QLabel* m_fillLabel = nullptr;
    QSlider* m_fillSlider = nullptr;
    QLabel* m_picturePreview = nullptr;
    QLabel* m_pictureMissing = nullptr;
    QPushButton* m_pictureRow = nullptr;
    QWidget* m_pictureClear = nullptr;
    QWidget* m_fitBlock = nullptr;
    ChoiceSelector* m_fitMode = nullptr;
    QLabel* m_fitHint = nullptr;
    // The picture the preview shows; none before the first refresh, so that the first one always
    // sets the preview and the "missing" line, also for no picture at all.
    std::optional<QString> m_previewPath;
    QWidget* m_orientationBlock = nullptr;
    QList<QPushButton*> m_orientationChips;
};
