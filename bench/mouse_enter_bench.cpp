// MouseEnter on a page of 200 objects, 20 of them viewers of the entered label's comment, beside
// a plain Qt loop that sets the same 20 texts on 20 QLabels. Goal: within 2 times the plain loop.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "classlib/Application.h"
#include "objects/ComponentClasses.h"
#include "objects/MyButton.h"
#include "objects/MyLabel.h"
#include "player/AutoRunForm.h"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

constexpr int kObjects = 200;
constexpr int kViewers = 20;
constexpr int kRounds = 2000;

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitApplication();
    InitComponentClasses();

    // The page: the entered label, 20 labels named as its viewer among 179 other objects.
    TPlayerSession session;
    session.ExeFileName = "autorun.exe";
    auto* page = new TAutoRunForm(&Application(), session);
    page->SetName("SubPage1");
    auto* sender = new TMLabel(nullptr);
    sender->SetParent(page);
    sender->CommentName = "Sender";
    sender->CommentViewer = "Info";
    for (int i = 1; i < kObjects; ++i) {
        TControl* object;
        if (i % (kObjects / kViewers) == 0) {
            auto* viewer = new TMLabel(nullptr);
            viewer->CommentName = "info";
            object = viewer;
        } else if (i % 2) {
            auto* label = new TMLabel(nullptr);
            label->CommentName = "Label" + std::to_string(i);
            object = label;
        } else {
            auto* button = new TMButton(nullptr);
            button->CommentName = "Button" + std::to_string(i);
            object = button;
        }
        object->SetParent(page);
        object->SetBounds(i % 20 * 30, i / 20 * 30, 28, 28);
    }
    page->Show();

    // The plain loop: 20 QLabels on a window, their texts set one after the other.
    QWidget plainWindow;
    std::vector<QLabel*> labels;
    for (int i = 0; i < kViewers; ++i)
        labels.push_back(new QLabel(&plainWindow));
    plainWindow.show();
    QCoreApplication::processEvents();

    const QString texts[2] = {QStringLiteral("About this"), QStringLiteral("About that")};
    const AnsiString comments[2] = {"About this", "About that"};
    auto timeOurs = [&] {
        const auto start = Clock::now();
        for (int r = 0; r < kRounds; ++r) {
            sender->CommentText = comments[r % 2];
            page->MouseEnter(sender);
        }
        return Microseconds(Clock::now() - start) / kRounds;
    };
    auto timePlain = [&] {
        const auto start = Clock::now();
        for (int r = 0; r < kRounds; ++r)
            for (QLabel* label : labels)
                label->setText(texts[r % 2]);
        return Microseconds(Clock::now() - start) / kRounds;
    };
    // Other programs share the machine: the best of a few runs, taken in turns.
    double ours = 1e9, plain = 1e9;
    for (int run = 0; run < 5; ++run) {
        plain = std::min(plain, timePlain());
        ours = std::min(ours, timeOurs());
        QCoreApplication::processEvents();
    }
    std::printf("%-58s %10s\n", "", "us per call");
    std::printf("%-58s %10.2f\n", "MouseEnter, 200 objects, 20 viewers", ours);
    std::printf("%-58s %10.2f\n", "plain loop: QLabel::setText on 20 labels", plain);
    std::printf("ratio %.2f (goal: within 2x) %s\n", ours / plain, ours <= 2 * plain ? "met" : "NOT met");
    delete page;
    DoneApplication();
    return 0;
}
