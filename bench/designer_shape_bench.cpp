// A shaped design page on an X display (run it under xvfb-run with a screen of 2600 x 700 or wider,
// so that the three windows lie side by side): repainting the whole page and one
// button on it, with a shape of about eleven thousand pieces (a badge with a dithered fringe, near
// the most a shape may have), against the same page unshaped and against plain Qt cutting an
// equal widget with its children to the same region (QWidget::setMask). Runs taken in turns; min,
// median and max of each, and the ratio of the medians to the unshaped page. Each run ends when the
// X server has done what the run asked of it, so the server's own work counts too.
#include <QApplication>
#include <QPainter>
#include <QPushButton>

#include <cstdio>
#include <vector>
#include <xcb/xcb.h>

#include "bench/BenchStats.h"
#include "classlib/Graphics.h"
#include "designer/DesignOverlay.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "objects/ComponentClasses.h"
#include "objects/MyButton.h"
#include "objects/MyImageG.h"
#include "platform/WindowShape.h"
#include "tests/support/ShapePictures.h"
#include "tests/support/FakeEditFormHost.h"

namespace {

const QSize kPage(800, 600);


struct DesignPage {
    FakeEditFormHost host;
    TForm area{nullptr};
    TEditForm* form;
    std::vector<TMButton*> buttons;

    DesignPage(const QImage* shape, int left)
    {
        area.SetBorderStyle(bsNone);
        area.SetBounds(left, 0, 820, 620);
        host.Area = &area;
        form = new TEditForm(nullptr, host);
        host.AddCurrentPage("Main", form);
        form->SetParent(&area);
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, kPage.width(), kPage.height());
        for (int i = 0; i < 8; ++i) {
            auto* button = new TMButton(form);
            button->SetParent(form);
            button->SetBounds(300, 120 + 40 * i, 200, 30);
            form->Resizer1->AddMover(button, false, false, "None", "");
            buttons.push_back(button);
        }
        area.Show();
        form->Show();
        if (shape) {
            TBitmap bitmap;
            bitmap.SetImage(*shape);
            form->ShapeImage->Picture().SetGraphic(&bitmap);
            form->ApplyPageShape("ShapeImageStretch");
        }
        QCoreApplication::processEvents();
    }
};

// Plain Qt: a widget with eight buttons, cut by the toolkit.
struct MaskedPage {
    QWidget area;
    QWidget* page;
    std::vector<QPushButton*> buttons;

    MaskedPage(const QRegion& shape, int left)
    {
        area.setGeometry(left, 0, 820, 620);
        page = new QWidget(&area);
        page->setGeometry(0, 0, kPage.width(), kPage.height());
        page->setAutoFillBackground(true);
        for (int i = 0; i < 8; ++i) {
            auto* button = new QPushButton("Item", page);
            button->setGeometry(300, 120 + 40 * i, 200, 30);
            buttons.push_back(button);
        }
        page->setMask(shape);
        area.show();
        QCoreApplication::processEvents();
    }
};

// Waits until the X server has handled every request sent so far.
void SyncWithServer()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection)
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != "xcb") {
        std::fprintf(stderr, "needs an X display: run it under xvfb-run (the toolkit's clipping costs on X)\n");
        return 2;
    }
    InitComponentClasses();
    const QImage badge = DitheredBadge(16);
    const std::optional<QRegion> region = platform::ImageToRegion(badge);
    if (!region) {
        std::fprintf(stderr, "the badge's shape has too many pieces\n");
        return 1;
    }
    std::printf("shape of %d pieces, page %d x %d with eight buttons\n", region->rectCount(), kPage.width(),
                kPage.height());
    DesignPage plain(nullptr, 0), shaped(&badge, 860);
    MaskedPage masked(*region, 1720);
    constexpr int kTurns = 30;
    const auto run = [&](const char* what, auto&& repaintPlain, auto&& repaintShaped, auto&& repaintMasked) {
        const auto synced = [](auto&& repaint) {
            return bench::Contender{[repaint] {
                                        repaint();
                                        SyncWithServer();
                                    },
                                    [] {
                                        QCoreApplication::processEvents();
                                        SyncWithServer();
                                    }};
        };
        const std::vector<bench::Spread> s = bench::MillisecondsInTurns(
            kTurns, {synced(repaintPlain), synced(repaintShaped), synced(repaintMasked)});
        std::printf("%s\n", what);
        const char* names[] = {"  design page, unshaped:", "  design page, shaped:  ", "  plain Qt, masked:     "};
        for (size_t i = 0; i < s.size(); ++i)
            std::printf("%s min %7.3f  median %7.3f  max %7.3f ms   ratio %.2f\n", names[i], s[i].Min, s[i].Median,
                        s[i].Max, bench::Ratio(s[i].Median, s[0].Median));
    };
    run("repainting the whole page", [&] { plain.form->repaint(); }, [&] { shaped.form->repaint(); },
        [&] { masked.page->repaint(); });
    run("repainting one button", [&] { plain.buttons[3]->repaint(); }, [&] { shaped.buttons[3]->repaint(); },
        [&] { masked.buttons[3]->repaint(); });
    return 0;
}
