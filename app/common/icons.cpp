#include "common/icons.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>

namespace {

// The font's own names for the glyphs are given beside each code.
constexpr std::array<char32_t, kIconCount> kCodepoints = {
    0xe5c4, // arrow_back
    0xe87b, // extension
    0xe050, // volume_up
    0xe04f, // volume_off
    0xe04d, // volume_down
    0xe897, // lock
    0xe898, // lock_open
    0xe15b, // remove
    0xe5d0, // fullscreen
    0xe5d1, // fullscreen_exit
    0xe5cd, // close
    0xe8b8, // settings
    0xe894, // language
    0xe338, // videogame_asset
    0xe8b6, // search
    0xe043, // shuffle
    0xe87d, // favorite
    0xe87e, // favorite_border
    0xe574, // category
    0xe86c, // check_circle
    0xe836, // radio_button_unchecked
    0xe889, // history
    0xf0ff, // cleaning_services
    0xe334, // watch
    0xe5d2, // menu
    0xe9e4, // speed
    0xe9b0, // grid_view
    0xe1db, // storage
    0xe872, // delete
    0xf09b, // upload
    0xf090, // download
    0xe002, // warning
    0xe000, // error
    0xe32a, // security
    0xe14d, // content_copy
    0xe873, // description
    0xe7ef, // group
    0xe8b5, // schedule
    0xe87f, // feedback
    0xe88f, // info_outline
    0xe5cc, // chevron_right
    0xe89e, // open_in_new
    0xe5d5, // refresh
    0xe3f4, // image
    0xe62a, // system_update
    0xe0e1, // mail_outline
    0xe034, // pause
    0xe037, // play_arrow
    0xe412, // photo_camera
    0xe8ff, // zoom_in
    0xe900, // zoom_out
    0xe312, // keyboard
    0xe5d3, // more_horiz
    0xe01d, // equalizer
    0xe8f5, // visibility_off
    0xe164, // sort
    0xe145, // add
    0xe2c7, // folder
    0xe3c9, // edit
    0xe7fd, // person
};

// The glyphs are designed on a square of this many units, the font's pixel size here.
constexpr qreal kGrid = 24;

const QRawFont& iconFont() {
    static const QRawFont font = [] {
        QFile file(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        QRawFont raw;
        if (file.open(QIODevice::ReadOnly)) raw.loadFromData(file.readAll(), kGrid, QFont::PreferNoHinting);
        if (!raw.isValid())
            qWarning().noquote() << "[Icons] The icon font could not be loaded; icons stay empty";
        return raw;
    }();
    return font;
}

// The glyph's outline on the 24-unit square (top left at 0, 0). Icons are drawn on the GUI thread
// only, like everything else that paints widgets.
const QPainterPath& glyphPath(Icon icon) {
    static QHash<int, QPainterPath> cache;
    const auto found = cache.constFind(int(icon));
    if (found != cache.constEnd()) return *found;
    QPainterPath path;
    const QRawFont& font = iconFont();
    if (font.isValid()) {
        const char32_t code = iconCodepoint(icon);
        const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&code, 1));
        if (glyphs.size() == 1 && glyphs.first() != 0) {
            // The glyph sits on the baseline; the design square's top is the font's ascent above it.
            path = font.pathForGlyph(glyphs.first()).translated(0, font.ascent());
        } else {
            qWarning().noquote() << "[Icons] The icon font has no glyph U+" + QString::number(code, 16);
        }
    }
    return *cache.insert(int(icon), path);
}

QPixmap render(Icon icon, QSize size, const QColor& color, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, icon, QRectF(QPointF(0, 0), QSizeF(size)), color);
    return pixmap;
}

class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(Icon icon, const QColor& color, int size) : m_icon(icon), m_color(color), m_size(size) {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min({size.width(), size.height(), m_size});
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return draw(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // QIcon asks for the size in device pixels here.
        return draw((QSizeF(size) / scale).toSize(), mode, state, scale);
#else
        return draw(size, mode, state, scale);
#endif
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap pm = draw(rect.size(), mode, state, ratio);
        const QSizeF logical = pm.deviceIndependentSize();
        painter->drawPixmap(QPointF(rect.x() + (rect.width() - logical.width()) / 2,
                                    rect.y() + (rect.height() - logical.height()) / 2),
                            pm);
    }

    QIconEngine* clone() const override {
        return new GlyphIconEngine(*this);
    }
    QString key() const override {
        return QStringLiteral("MosslightGlyph");
    }

private:
    // The icon at most `size` logical pixels large, drawn at `scale`.
    QPixmap draw(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) {
        QPixmap pixmap = render(m_icon, actualSize(size, mode, state), m_color, scale);
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(qApp)) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    Icon m_icon;
    QColor m_color;
    int m_size;
};

} // namespace

char32_t iconCodepoint(Icon icon) {
    return kCodepoints.at(std::size_t(icon));
}

void paintIcon(QPainter& painter, Icon icon, const QRectF& box, const QColor& color) {
    const QPainterPath& path = glyphPath(icon);
    if (path.isEmpty()) return;
    const qreal side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / kGrid, side / kGrid);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
    painter.restore();
}

QPixmap iconPixmap(Icon icon, int size, const QColor& color, qreal devicePixelRatio) {
    return render(icon, QSize(size, size), color, devicePixelRatio);
}

QIcon makeIcon(Icon icon, const QColor& color, int size) {
    return QIcon(new GlyphIconEngine(icon, color, size));
}
