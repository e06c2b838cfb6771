#pragma once
// The font effect's keys in the grid's order, as the anti-aliased kinds show them (with "Hot_"
// before them on the link label's hover effect): the path under the effect holder, and the kind of
// value, which decides both how the row reads and how an edit is written.
#include <climits>

enum class TEffectValue {
    Number,        // held to its Min..Max when edited
    Switch,        // "True" / "False"
    GradualStyle,  // the text gradient's style by name
    TextureMode,   // the texture's mode by name
    Colour,        // chosen in the colour dialog
    Picture,       // chosen in the picture dialog
};

struct TFontEffectKey {
    const char* Key;
    const char* Path;
    TEffectValue Value;
    int Min = INT_MIN;
    int Max = INT_MAX;
};

inline constexpr TFontEffectKey kFontEffectKeys[] = {
    {"Angle", "Angle", TEffectValue::Number, -360, 360},
    {"Alpha(%)", "Alpha", TEffectValue::Number, 0, 100},
    {"Blur(%)", "Blur", TEffectValue::Number, 0, 100},
    {"Spray(%)", "Spray", TEffectValue::Number, 0, 100},
    {"Noise", "Noise", TEffectValue::Number, 0, 100},
    {"HorzMirror", "HorzMirror", TEffectValue::Switch},
    {"VertMirror", "VertMirror", TEffectValue::Switch},
    {"Outline", "Outline", TEffectValue::Switch},
    {"Gradual Enabled", "Gradual.Enabled", TEffectValue::Switch},
    {"Gradual Style", "Gradual.Style", TEffectValue::GradualStyle},
    {"Gradual StartColor", "Gradual.StartColor", TEffectValue::Colour},
    {"Gradual EndColor", "Gradual.EndColor", TEffectValue::Colour},
    {"Shadow Enabled", "Shadow.Enabled", TEffectValue::Switch},
    {"Shadow Alpha(%)", "Shadow.Alpha", TEffectValue::Number, 0, 100},
    {"Shadow Blur(%)", "Shadow.Blur", TEffectValue::Number, 0, 100},
    {"Shadow OffsetX", "Shadow.OffsetX", TEffectValue::Number, -20, 20},
    {"Shadow OffsetY", "Shadow.OffsetY", TEffectValue::Number, -20, 20},
    {"Shadow Color", "Shadow.Color", TEffectValue::Colour},
    {"Texture Enabled", "Texture.Enabled", TEffectValue::Switch},
    {"Texture Mode", "Texture.Mode", TEffectValue::TextureMode},
    {"Texture Picture", "Texture.Picture", TEffectValue::Picture},
};
