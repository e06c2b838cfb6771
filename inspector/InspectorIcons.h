#pragma once
// The 37 small pictures the property grid and the object selector draw by fixed index: the page,
// the row groups (cursor, sounds, position, actions, effects) and each object kind.
#include <QPixmap>

constexpr int kInspectorIconCount = 37;
constexpr int kInspectorIconSize = 16;

// The icon at `index`; a null pixmap for an index outside 0..36.
const QPixmap& InspectorIcon(int index);
