#pragma once
// The tool bar's CD icon: the project's disc icon, or, while the project has none, the icon a built
// disc gets in its place, so the tool bar never shows an empty gap where the icon stands. The
// stand-in is only drawn: the picture, which the saves write as the disc's icon, stays empty.
#include <QIcon>

#include "classlib/StdImage.h"

namespace designer {

class TCDIconImage : public TImage {
public:
    // `standInBytes`: the icon file a disc without an icon of its own gets.
    TCDIconImage(TComponent* owner, const AnsiString& standInBytes);

protected:
    void Paint(QPainter& canvas) override;

private:
    QIcon standIn_;
};

}  // namespace designer
