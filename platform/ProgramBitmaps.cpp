#include "platform/ProgramBitmaps.h"

#include <QFile>
#include <cctype>

// The resource file lives in a static library: its registration must be pulled in by name.
static void loadBitmapResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(bitmaps);
        return true;
    }();
    (void)loaded;
}

namespace platform {

std::string ProgramBitmap(const std::string& name)
{
    loadBitmapResources();
    if (name.empty())
        return {};
    std::string upper;
    for (unsigned char c : name) {
        if (!std::isalnum(c))
            return {};  // resource names are plain words; nothing else can name a file here
        upper += static_cast<char>(std::toupper(c));
    }
    QFile file(QStringLiteral(":/bitmaps/") + QString::fromLatin1(upper) + QStringLiteral(".bmp"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace platform
