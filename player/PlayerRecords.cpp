/*
 * Copies one page record into another, either with its window pointer and all settings or through
 * the settings-only copy.
 */
#include "player/PlayerRecords.h"

#include "player/AutoRunForm.h"

namespace player {

void LoadPageRecord(A_CForm& target, const A_CForm& source)
{
    target.Form = source.Form;
    CopyPageSettings(target, source);
}

void LoadPageSettings(A_CForm& target, const A_CForm& source)
{
    CopyPageSettings(target, source, TPageCopy::SettingsOnly);
}

}  // namespace player
