/*
 * Checks the decision to draw pages in software. The driver's renderer text goes through
 * isSoftwareRenderer, and drawPagesInSoftware must follow that answer unless its second argument
 * says the user chose a renderer, which makes it false for every text in the table.
 */
#include "player/page_drawing.h"

#include <QTest>

class TestPageDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Renderer texts as the drivers report them.
    void renderers_data() {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
        QTest::newRow("softpipe") << "softpipe" << true;
        QTest::newRow("Mesa swrast") << "Software Rasterizer" << true;
        QTest::newRow("SwiftShader") << "Google SwiftShader" << true;
        QTest::newRow("ANGLE on SwiftShader")
            << "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)"
            << true;
        QTest::newRow("Windows without a driver") << "GDI Generic" << true;
        QTest::newRow("Basic Render Driver") << "ANGLE (Microsoft Basic Render Driver Direct3D11)" << true;
        QTest::newRow("Intel") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
        // LLVM also turns up in the text of a real AMD card, so that word alone must not count as
        // a software renderer the way llvmpipe does.
        QTest::newRow("AMD") << "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)" << false;
        QTest::newRow("NVIDIA") << "NVIDIA GeForce GTX 1660/PCIe/SSE2" << false;
        QTest::newRow("virtual GPU") << "virgl (Intel(R) UHD Graphics)" << false;
        // With no text to go by, pages are not drawn in software.
        QTest::newRow("unknown") << "" << false;
    }
    void renderers() {
        QFETCH(QString, renderer);
        QFETCH(bool, software);
        QCOMPARE(isSoftwareRenderer(renderer), software);
        QCOMPARE(drawPagesInSoftware(renderer, false), software);
        // The user's choice of renderer stands.
        QVERIFY(!drawPagesInSoftware(renderer, true));
    }
};

QTEST_APPLESS_MAIN(TestPageDrawing)
#include "test_page_drawing.moc"
