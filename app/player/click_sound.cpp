// The interface click sound and the title bar's volume pop-up.

#include "common/detached_task.h"
#include "common/icons.h"
#include "player/click_player.h"
#include "shell/app_locale.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QWidgetAction>

#include <cmath>

namespace {
// The pop-up's only row. It keeps every mouse event to itself: a release that reached the menu
// would "choose" the row and close the pop-up.
class VolumeRow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};
} // namespace

void HomePageState::preloadSound() {
    if (!clickPlayer) return;
    const QString path = QDir(assetsDir()).filePath(QStringLiteral("d.wav"));
    if (!QFileInfo::exists(path)) {
        qWarning("Sound preload error: %s not found", qPrintable(QDir::toNativeSeparators(path)));
        return;
    }
    clickPlayer->setSource(QUrl::fromLocalFile(path));
    clickPlayer->setVolume(1.0);
    // The sound stack loads and decodes right after the first frame, long before a person can
    // click; before it, it would hold the first frame back.
    afterFirstFrame(clickPlayer, [player = clickPlayer] { player->loadDevice(); });
}

// Without an audio device (or before the sound has loaded) the click is silent; nothing else
// changes.
void HomePageState::playClickSound() {
    if (!soundEnabled || !clickPlayer || !clickPlayer->isReady()) return;
    clickPlayer->play();
}

// The flag flips first so that setState and saveSettings both run with the new value.
void HomePageState::toggleSound() {
    soundEnabled = !soundEnabled;
    setState();
    saveSettings();
}

void HomePageState::showVolumeMenu(const QPoint& globalPos) {
    auto* menu = new QMenu(rootWidget());
    menu->setObjectName(QStringLiteral("volumeMenu"));
    // popup() returns at once, so the menu outlives this method; closing it deletes it along with
    // the row and the row's children.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(AppLocale::t(QStringLiteral("volume")));

    auto* row = new VolumeRow(menu);
    row->setFixedSize(200, 48);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(8);
    auto* icon = new QLabel(row);
    icon->setPixmap(makeIcon(Icon::VolumeDown, QColor(0xFF49454F), 20).pixmap(20, 20));
    layout->addWidget(icon);
    auto* slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(QStringLiteral("volumeSlider"));
    slider->setAccessibleName(AppLocale::t(QStringLiteral("volume")));
    slider->setRange(0, 10);
    // Qt's default page step of 10 would jump across the whole range on one click in the groove.
    slider->setPageStep(1);
    // Rounds to the nearest tenth: a stored 0.72 puts the handle on 7 while the label still reads
    // 72%. The next step up gives 8, stored as 0.8 and shown as 80%.
    slider->setValue(static_cast<int>(std::lround(webViewVolume * 10)));
    layout->addWidget(slider, 1);
    auto* value = new QLabel(row);
    value->setObjectName(QStringLiteral("volumeValue"));
    QFont valueFont = value->font();
    valueFont.setPixelSize(12);
    value->setFont(valueFont);
    value->setMinimumWidth(32);
    auto showValue = [value](double v) {
        value->setText(QStringLiteral("%1%").arg(std::lround(v * 100)));
        value->setAccessibleName(value->text());
    };
    showValue(webViewVolume);
    layout->addWidget(value);

    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(row);
    menu->addAction(action);

    QPointer<HomePageState> self(this);
    // Connected after setValue, so merely opening the pop-up neither rounds the stored volume nor
    // applies it again. The menu as context drops the connection before the label can be used
    // after deletion, and the guarded pointer covers a controller that goes first.
    QObject::connect(slider, &QSlider::valueChanged, menu, [self, showValue](int step) {
        if (!self) return;
        const double v = step / 10.0;
        self->webViewVolume = v;
        showValue(v);
        if (self->clickPlayer) self->clickPlayer->setVolume(v);
        startTask(self->setWebViewVolume(v));
    });
    menu->popup(globalPos);
}
