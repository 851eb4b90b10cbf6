// The windows take their icon from the resource ":/linfuse.svg". It must be
// linked in and drawable through Qt's SVG plugin at every size a desktop
// asks for, and at 16 px still show what it says: a white and an amber piece
// above (the broken line) and both again below (the joined line).

#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

namespace {

struct Pieces {
    int whiteAbove = 0, amberAbove = 0, whiteBelow = 0, amberBelow = 0;
};

bool IsWhite(QColor c) { return c.alpha() > 200 && c.red() > 220 && c.green() > 220 && c.blue() > 220; }
bool IsAmber(QColor c) { return c.alpha() > 200 && c.red() > 220 && c.green() > 150 && c.blue() < 120; }

// The joined line lies in the lowest third of the tile.
Pieces CountPieces(const QImage& image) {
    Pieces p;
    const int joinedLineTop = image.height() * 2 / 3;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool below = y >= joinedLineTop;
            if (IsWhite(c)) ++(below ? p.whiteBelow : p.whiteAbove);
            if (IsAmber(c)) ++(below ? p.amberBelow : p.amberAbove);
        }
    }
    return p;
}

TEST(desktopIcon, ResourceIconDrawsItsPiecesAtEverySize) {
    const QIcon icon(QStringLiteral(":/linfuse.svg"));
    ASSERT_FALSE(icon.isNull()) << "the icon resource is not linked in";
    for (int size : {16, 22, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size)) << "the SVG plugin (libqt6svg6) is missing";
        const Pieces p = CountPieces(image);
        EXPECT_GT(p.whiteAbove, 0);
        EXPECT_GT(p.amberAbove, 0);
        EXPECT_GT(p.whiteBelow, 0);
        EXPECT_GT(p.amberBelow, 0);
    }
}

}  // namespace
