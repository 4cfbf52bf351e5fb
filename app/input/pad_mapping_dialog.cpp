// The controller mapping editor of the running game: one key chooser per button, each change kept
// at once under "padMappings"; "恢复默认" brings the game's declared mapping back.

#include "catalog/game_catalog.h"
#include "common/alert_dialog.h"
#include "input/pad_mapping.h"
#include "settings/preferences_store.h"
#include "settings/settings_model.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "tools/key_names.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kMappingsKey = QString::fromLatin1(padmapping::kUserMappingsKey);

// The buttons the editor offers, in the order of a pad's face: directions, faces, shoulders, menu.
constexpr PadButton kEdited[] = {
    PadButton::Up,
    PadButton::Down,
    PadButton::Left,
    PadButton::Right,
    PadButton::A,
    PadButton::B,
    PadButton::X,
    PadButton::Y,
    PadButton::LeftShoulder,
    PadButton::RightShoulder,
    PadButton::LeftTrigger,
    PadButton::RightTrigger,
    PadButton::Start,
    PadButton::Back,
};

QString buttonLabel(PadButton button) {
    switch (button) {
    case PadButton::Up:
        return AppLocale::t(QStringLiteral("padUp"));
    case PadButton::Down:
        return AppLocale::t(QStringLiteral("padDown"));
    case PadButton::Left:
        return AppLocale::t(QStringLiteral("padLeft"));
    case PadButton::Right:
        return AppLocale::t(QStringLiteral("padRight"));
    case PadButton::LeftShoulder:
        return QStringLiteral("LB");
    case PadButton::RightShoulder:
        return QStringLiteral("RB");
    case PadButton::LeftTrigger:
        return QStringLiteral("LT");
    case PadButton::RightTrigger:
        return QStringLiteral("RT");
    default:
        // The other buttons show their declaration name with a capital first letter: "back"
        // becomes "Back", "a" becomes "A".
        return padmapping::buttonName(button).toUpper().left(1) + padmapping::buttonName(button).mid(1);
    }
}

// Shows the button's key in its box without emitting the box's signals. The entries must be in
// place already; a key that is not among them selects the first entry.
void fill(QComboBox* box, const PadMapping& mapping, PadButton button) {
    const QSignalBlocker quiet(box);
    const int at = box->findData(mapping.key(button));
    box->setCurrentIndex(at >= 0 ? at : 0);
}
} // namespace

// Gives a copy, empty when there is no store or no value. A caller that changes it has to hand it
// to writePadMappings.
Json HomePageState::userPadMappings() const {
    const PreferencesStore* s = store();
    const auto text = s ? s->getString(kMappingsKey) : std::nullopt;
    // A damaged value counts as none: the declared mappings show, and the next change writes it anew.
    return text ? padmapping::decodeUserMappings(*text).value_or(Json::object()) : Json::object();
}

// Reads the mappings of all games, changes one button of the current game and writes everything
// back, so the other games' keys are kept. An empty key is stored as a choice of its own; it does
// not bring the declared key back.
void HomePageState::setPadKey(PadButton button, const QString& key) {
    if (!currentGameId) return;
    Json mappings = userPadMappings();
    padmapping::setUserKey(mappings, *currentGameId, button, key);
    writePadMappings(mappings);
}

void HomePageState::resetPadKeys() {
    if (!currentGameId) return;
    Json mappings = userPadMappings();
    padmapping::clearUserKeys(mappings, *currentGameId);
    writePadMappings(mappings);
}

void HomePageState::writePadMappings(const Json& mappings) {
    // The revision goes up and setState runs on each call, even when there is no store or the save
    // fails.
    ++padMappingRevision;
    if (PreferencesStore* s = store()) {
        // Serves both ways a save can fail: as the callback handed to setString, and called
        // directly when setString returns false. It captures nothing, so it stays valid after this
        // method returns. An empty error logs nothing.
        const auto refused = [](const QString& error) {
            if (!error.isEmpty()) qWarning().noquote() << "[Controllers] Save failed:" << error;
        };
        if (!s->setString(kMappingsKey, settings::jsonText(mappings), refused)) refused(s->lastError());
    }
    setState();
}

void HomePageState::showPadMappingEditor() {
    // The editor works on the current game's keys, so it needs a game that is being played.
    if (!isPlaying || !currentGameId) return;
    auto* dialog = new AlertDialog(rootWidget());
    dialog->setObjectName(QStringLiteral("padMappingDialog"));
    // A game that is not found leaves the title without a name; the editor still opens.
    const Game* game = findGameById(*currentGameId);
    dialog->setTitle(AppLocale::t(QStringLiteral("padMappingTitle")) +
                     (game ? QStringLiteral(" · ") + game->displayName() : QString()));
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    const PadMapping mapping = currentPadMapping();
    QList<std::pair<QComboBox*, PadButton>> boxes;
    int row = 0;
    for (const PadButton button : kEdited) {
        auto* label = new QLabel(buttonLabel(button), content);
        auto* box = new QComboBox(content);
        box->setObjectName(QStringLiteral("padKey_") + padmapping::buttonName(button));
        box->setAccessibleName(buttonLabel(button));
        // Without a key, A and RT click in a game played with the pointer.
        const bool clicks = mapping.pointer && (button == PadButton::A || button == PadButton::RightTrigger);
        // The first entry carries an empty string as its data, which setPadKey stores as "no key".
        // Its text does not come from padmapping::clicks, which is false while the button has a
        // key: the entry has to say what the button would do once that key is gone.
        box->addItem(AppLocale::t(clicks ? QStringLiteral("padClick") : QStringLiteral("padNoKey")),
                     QString());
        for (const QString& key : keynames::choosableKeys())
            box->addItem(keynames::defaultLabel(key), key);
        // Runs after the entries are added, since it looks the key up among them.
        fill(box, mapping, button);
        // A page that reads the pads itself gets no keys, so its choosers are shown but cannot be
        // changed.
        box->setEnabled(!mapping.readsPads);
        label->setBuddy(box);
        // Two buttons share a grid row, each taking a label column and a box column. The button at
        // row 3 goes to grid row 1, with its label in column 2 and its box in column 3.
        grid->addWidget(label, row / 2, (row % 2) * 2);
        grid->addWidget(box, row / 2, (row % 2) * 2 + 1);
        ++row;
        boxes.append({box, button});
        // QComboBox::activated comes from the user's choice, not from setCurrentIndex, so filling
        // a box never stores a key.
        QObject::connect(box, &QComboBox::activated, dialog,
                         [this, box, button] { setPadKey(button, box->currentData().toString()); });
    }
    // The counter stands at 14 here while the buttons end at grid row 6, so the note lands below
    // them, across all four columns.
    if (mapping.readsPads)
        grid->addWidget(new QLabel(AppLocale::t(QStringLiteral("padReadByGame")), content), row, 0, 1, 4);
    dialog->setContent(content);
    QPushButton* reset = dialog->addButton(AppLocale::t(QStringLiteral("padMappingReset")));
    reset->setObjectName(QStringLiteral("padMappingReset"));
    // The list of boxes is captured by value because the local one is gone by the time the button
    // is clicked.
    QObject::connect(reset, &QPushButton::clicked, dialog, [this, boxes] {
        resetPadKeys();
        // The mapping is asked for again after the reset, as the one read when the dialog was
        // built can still hold the user's keys. Each box is then refilled, so the open dialog
        // shows the declared keys.
        const PadMapping fresh = currentPadMapping();
        for (const auto& [box, button] : boxes)
            fill(box, fresh, button);
    });
    dialog->addAction(AppLocale::t(QStringLiteral("close")), 0, AlertDialog::Filled)
        ->setObjectName(QStringLiteral("padMappingClose"));
    dialog->open();
}
