// Reads an object block and paints the object: the anti-aliased labels and texts take sizes,
// offsets, percentages and texts straight from the block, so painting must stay bounded and never
// fail whatever they hold.
#include <cstddef>
#include <cstdint>

#include <QImage>
#include <QWidget>

#include "classlib/ComponentText.h"
#include "packs/AALinkLabel.h"
#include "packs/AAScrollText.h"
#include "tests/support/TestApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestAppWithObjects();  // controls need an application; it lives for the whole run
    std::unique_ptr<TComponent> c;
    try {
        c.reset(TextToComponent(AnsiString(reinterpret_cast<const char*>(data), size)));
    } catch (const Exception&) {
        return 0;
    }
    auto* widget = dynamic_cast<QWidget*>(c.get());
    if (!widget)
        return 0;
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image);
    if (auto* link = dynamic_cast<TAALinkLabel*>(c.get())) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(link, &enter);
        link->FadeTick();
        widget->render(&image);
    }
    if (auto* scroll = dynamic_cast<TAAScrollText*>(c.get())) {
        scroll->SetScrollStep(37);
        scroll->Tick();
        scroll->Tick();
        widget->render(&image);
    }
    return 0;
}
