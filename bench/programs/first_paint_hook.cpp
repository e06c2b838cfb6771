// Preloaded into a measured program: when its first window has been painted, writes the
// monotonic time, the resident size of the process and whether the web engine and the multimedia
// library are loaded (1 or 0 each) to the file the benchmark named, and ends the program. The same hook in every program measured, so none is timed by its own code.
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

long long MonotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long long ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Whether the library is mapped into the process.
bool Loaded(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !stamped_ && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
            Wanted(*static_cast<QWidget*>(o))) {
            stamped_ = true;
            // Stamped once the paint is done, so the window is on the screen.
            QTimer::singleShot(0, [] {
                const long long at = MonotonicNs();
                if (FILE* f = std::fopen(std::getenv("BENCH_STAMP_FILE"), "w")) {
                    const long long resident = ResidentKiB();
                    std::fprintf(f, "%lld %lld %d %d\n", at, resident, Loaded("libQt6WebEngineCore") ? 1 : 0,
                                 Loaded("libQt6Multimedia") ? 1 : 0);
                    std::fclose(f);
                }
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    // With BENCH_STAMP_WINDOW set, only the window of that object name counts.
    static bool Wanted(const QWidget& window)
    {
        const char* only = std::getenv("BENCH_STAMP_WINDOW");
        return !only || window.objectName() == QLatin1String(only);
    }

    bool stamped_ = false;
};

void Install()
{
    if (std::getenv("BENCH_STAMP_FILE"))
        QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
