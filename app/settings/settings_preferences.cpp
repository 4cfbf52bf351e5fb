// The settings' preferences: the switches, the exit mode and the language; in the compact layout
// also the game tools and the screen rotation.

#include "settings/settings_dialog.h"
#include "settings/settings_layout.h"
#include "settings/settings_widgets.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the rows of switches, selectors and orientation chips that edit m_copy, the dialog's
// working copy, and sets those controls from it again. A user's choice writes its field in m_copy
// and then calls refresh(); refreshPreferences and refreshRotation carry values the other way,
// from the copy to the controls. switchRow ties a switch to a field through a member pointer and
// records the pair in m_switches, so a new switch needs no refresh code of its own. The builders
// must run before the refresh methods have anything to update.
QWidget* SettingsDialog::switchRow(QWidget* parent, const QString& title, const QString& objectName,
                                   bool SettingsWorkingCopy::*field, const QString& subtitle) {
    QHBoxLayout* h = nullptr;
    QWidget* row = rowWidget(parent, &h);
    // Without a subtitle the title goes straight into the row; with one, both are stacked in a
    // column that takes the same stretch, so the switch stays at the right edge either way.
    if (subtitle.isEmpty()) {
        h->addWidget(rowTitle(title, row), 1);
    } else {
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(rowTitle(title, row));
        texts->addWidget(greyText(subtitle, row));
        h->addLayout(texts, 1);
    }
    auto* toggle = new ToggleSwitch(row);
    toggle->setObjectName(objectName);
    toggle->setAccessibleName(title);
    h->addWidget(toggle);
    // refreshPreferences walks this list, so a switch left out of it would not follow later
    // changes to the copy.
    m_switches.append({toggle, field});
    // clicked comes from user action and not from setChecked, so the refresh below can set the
    // switches without running this handler again.
    connect(toggle, &QAbstractButton::clicked, this, [this, field](bool on) {
        m_copy.*field = on;
        // The member pointer tells which switch this is. The sound plays only on switching on, as
        // a sample of what was just enabled.
        if (field == &SettingsWorkingCopy::soundEnabled && on && m_state) m_state->playClickSound();
        // Zero matches none of the chips, which are numbered 1 to 4. If 2 was chosen, turning
        // rotation on drops it, and after turning it off again no chip is selected until the user
        // picks one.
        if (field == &SettingsWorkingCopy::autoRotate && on) m_copy.fixedOrientation = 0;
        refresh();
    });
    return row;
}

// Reuses switchRow and then turns its subtitle into a live list of the connected pads.
QWidget* SettingsDialog::padsRow(QWidget* parent) {
    // The subtitle is a single space because an empty one would make switchRow create no subtitle
    // label at all. The space also serves as the mark by which the label is found below.
    QWidget* row = switchRow(parent, AppLocale::t(QStringLiteral("padSettingsTitle")),
                             QStringLiteral("settingsPadsIgnored"), &SettingsWorkingCopy::padsIgnored,
                             QStringLiteral(" "));
    auto* toggle = row->findChild<ToggleSwitch*>(QStringLiteral("settingsPadsIgnored"));
    // switchRow named the switch after the row's title; this replaces it with the text for what
    // switching it on does.
    toggle->setAccessibleName(AppLocale::t(QStringLiteral("padIgnore")));
    toggle->setToolTip(AppLocale::t(QStringLiteral("padIgnore")));
    // The subtitle lists the pads, and follows them as they come and go.
    QLabel* list = nullptr;
    // The search goes by the label's text, so it has to come before show() overwrites the space.
    for (QLabel* label : row->findChildren<QLabel*>())
        if (label->text() == QStringLiteral(" ")) list = label;
    // Without a state there are no pads to ask for, and the row is returned with its blank
    // subtitle.
    if (!list || !m_state) return row;
    list->setObjectName(QStringLiteral("settingsPadsList"));
    const auto show = [list, state = QPointer<HomePageState>(m_state)] {
        if (!state) return;
        QStringList names;
        for (const auto& pad : state->connectedPads())
            names << pad.name;
        // Two pads named A and B give "A, B · " followed by the ignore text; with none connected,
        // only the none-connected text is shown.
        list->setText(names.isEmpty() ? AppLocale::t(QStringLiteral("padNoneConnected"))
                                      : names.join(QStringLiteral(", ")) + QStringLiteral(" · ") +
                                            AppLocale::t(QStringLiteral("padIgnore")));
    };
    // Fills the list at once, as the signal below brings only later changes.
    show();
    // The label is the context object, so the connection ends with it and show never runs on a
    // deleted label. The whole text is rebuilt on each signal, whatever it was that changed.
    connect(m_state, &HomePageState::changed, list, show);
    return row;
}

QWidget* SettingsDialog::buildPreferences(QWidget* parent) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->addWidget(switchRow(frame, AppLocale::t(QStringLiteral("settingsButtonSound")),
                             QStringLiteral("settingsSound"), &SettingsWorkingCopy::soundEnabled));
    box->addWidget(dividerLine(frame));
    box->addWidget(switchRow(frame, AppLocale::t(QStringLiteral("settingsPauseOnTray")),
                             QStringLiteral("settingsPauseOnTray"), &SettingsWorkingCopy::pauseOnTray));
    box->addWidget(dividerLine(frame));

    // rowWidget sets this pointer to the new row's layout. It is reused for the language row
    // below, so the exit row has to be filled before that call.
    QHBoxLayout* h = nullptr;
    QWidget* exitRow = rowWidget(frame, &h);
    h->addWidget(rowTitle(AppLocale::t(QStringLiteral("settingsExitMode")), exitRow), 1);
    // The selector works with texts while exitMode is a number, so the keys must be plain
    // decimals: "1" is read by toLongLong as 1, and refreshPreferences turns it back into "1" to
    // find the choice.
    m_exitMode =
        new ChoiceSelector({{QStringLiteral("0"), AppLocale::t(QStringLiteral("settingsExitQuit"))},
                            {QStringLiteral("1"), AppLocale::t(QStringLiteral("settingsExitToTray"))}},
                           QStringLiteral("settingsExitMode_"), exitRow);
    connect(m_exitMode, &ChoiceSelector::chosen, this, [this](const QString& value) {
        m_copy.exitMode = value.toLongLong();
        refresh();
    });
    h->addWidget(m_exitMode);
    box->addWidget(exitRow);

    QWidget* languageRow = rowWidget(frame, &h);
    auto* globe = new QLabel(languageRow);
    globe->setPixmap(iconPixmap(Icon::Globe, 20, QColor(0xFF616161), devicePixelRatioF()));
    h->addWidget(globe);
    h->addWidget(rowTitle(AppLocale::t(QStringLiteral("language")), languageRow), 1);
    // The language names are fixed texts and not translated, so users can recognise their own
    // language whatever the current one is. The keys go into appLanguage unchanged.
    m_language = new ChoiceSelector(
        {{QStringLiteral("zh"), QStringLiteral("中文")}, {QStringLiteral("en"), QStringLiteral("EN")}},
        QStringLiteral("settingsLanguage_"), languageRow);
    m_language->setFixedWidth(100);
    connect(m_language, &ChoiceSelector::chosen, this, [this](const QString& value) {
        m_copy.appLanguage = value;
        refresh();
    });
    h->addWidget(m_language);
    box->addWidget(languageRow);
    box->addWidget(dividerLine(frame));
    box->addWidget(switchRow(frame, AppLocale::t(QStringLiteral("settingsWatchMode")),
                             QStringLiteral("settingsWatchMode"), &SettingsWorkingCopy::isWatchMode));
    box->addWidget(dividerLine(frame));
    box->addWidget(switchRow(frame, AppLocale::t(QStringLiteral("settingsShowFps")),
                             QStringLiteral("settingsShowFps"), &SettingsWorkingCopy::showFps));
    box->addWidget(dividerLine(frame));
    box->addWidget(padsRow(frame));
    return frame;
}

// Leaves out the pause, exit mode, language and pads rows of buildPreferences and adds the game
// tools switch. The shared switches keep the same object names and fields, so code that looks them
// up works in either layout.
QWidget* SettingsDialog::buildCompactPreferences(QWidget* parent) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->addWidget(switchRow(frame, AppLocale::t(QStringLiteral("settingsButtonSound")),
                             QStringLiteral("settingsSound"), &SettingsWorkingCopy::soundEnabled));
    box->addWidget(switchRow(frame, AppLocale::t(QStringLiteral("settingsWatchMode")),
                             QStringLiteral("settingsWatchMode"), &SettingsWorkingCopy::isWatchMode));
    box->addWidget(switchRow(frame, AppLocale::t(QStringLiteral("settingsShowFps")),
                             QStringLiteral("settingsShowFps"), &SettingsWorkingCopy::showFps));
    box->addWidget(switchRow(frame, AppLocale::t(QStringLiteral("settingsMobileTools")),
                             QStringLiteral("settingsMobileTools"),
                             &SettingsWorkingCopy::mobileToolsEnabled));
    return frame;
}

// The automatic rotation switch is made by switchRow and so is updated by refreshPreferences;
// refreshRotation handles only the block of chips below it.
QWidget* SettingsDialog::buildRotation(QWidget* parent) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box);
    box->addWidget(switchRow(frame, AppLocale::t(QStringLiteral("autoRotate")),
                             QStringLiteral("settingsAutoRotate"), &SettingsWorkingCopy::autoRotate,
                             AppLocale::t(QStringLiteral("settingsAutoRotateHint"))));
    // The caption and the chips share one widget, so that refreshRotation can show or hide them in
    // one step.
    m_orientationBlock = new QWidget(frame);
    auto* block = new QVBoxLayout(m_orientationBlock);
    block->setContentsMargins(0, 4, 0, 8);
    block->setSpacing(8);
    block->addWidget(greyText(AppLocale::t(QStringLiteral("settingsFixedOrientation")), m_orientationBlock));
    auto* chips = new WrapRow(8, m_orientationBlock);
    // The numbers are the values stored in fixedOrientation. They start at 1 because switching
    // automatic rotation on writes 0.
    const QList<QPair<qint64, QString>> orientations{
        {1, AppLocale::t(QStringLiteral("settingsPortrait"))},
        {2, AppLocale::t(QStringLiteral("settingsLandscape"))},
        {3, AppLocale::t(QStringLiteral("settingsReverseLandscape"))},
        {4, AppLocale::t(QStringLiteral("settingsReversePortrait"))}};
    for (const auto& [number, label] : orientations) {
        QPushButton* chip = makeChip(ChipKind::Orientation, label, chips);
        chip->setObjectName(QStringLiteral("orientationChip_%1").arg(number));
        // Lets refreshRotation compare a chip with the copy without relying on its place in the
        // list or its translated label.
        chip->setProperty("orientation", number);
        // A plain copy for the lambda, since capturing a structured binding is not allowed before
        // C++20.
        const qint64 value = number;
        connect(chip, &QPushButton::clicked, this, [this, value] {
            m_copy.fixedOrientation = value;
            refresh();
        });
        chips->add(chip);
        m_orientationChips.append(chip);
    }
    block->addWidget(chips);
    box->addWidget(m_orientationBlock);
    return frame;
}

void SettingsDialog::refreshPreferences() {
    const SettingsWorkingCopy& c = m_copy;
    // Covers the switches of whichever sections were built, the rotation one included.
    for (const auto& [toggle, field] : m_switches)
        toggle->setChecked(c.*field);
    // The compact layout creates neither selector, hence the tests.
    if (m_exitMode) m_exitMode->setValue(QString::number(c.exitMode));
    if (m_language) m_language->setValue(c.appLanguage);
}

void SettingsDialog::refreshRotation() {
    const SettingsWorkingCopy& c = m_copy;
    if (m_orientationBlock) {
        // A fixed orientation has no meaning while rotation is automatic, so the whole block is
        // hidden then.
        m_orientationBlock->setVisible(!c.autoRotate);
        // With fixedOrientation at 2 only the landscape chip is selected and the others are
        // cleared; with 0 all are cleared.
        for (QPushButton* chip : m_orientationChips)
            setChipSelected(chip, chip->property("orientation").toLongLong() == c.fixedOrientation);
    }
}
