/*
 * Builds the table of component classes that stored object blocks may name, and takes it apart
 * when the program ends. InitComponentClasses replaces the whole of TAllComponentClass with one
 * entry per class in a fixed order. DoneComponentClasses unregisters whatever entries the table
 * holds at that moment and then empties it, so the two calls pair up around the program's run.
 */
#include "objects/ComponentClasses.h"

#include "classlib/Forms.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyAvi.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyBevel.h"
#include "objects/MyButton.h"
#include "objects/MyCheckBox.h"
#include "objects/MyDropDownList.h"
#include "objects/MyEdit.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImage.h"
#include "objects/MyImageButton.h"
#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMemo.h"
#include "objects/MyRadioButton.h"
#include "objects/MyRichTextBox.h"
#include "objects/MySlideShow.h"

void InitComponentClasses()
{
    // Assigning a brace list replaces any earlier contents, so a second call gives the same table
    // and not a doubled one. Inserting or moving an entry changes the table order that the header
    // calls fixed.
    TAllComponentClass = {
        ComponentClassOf<TForm>(),
        ComponentClassOf<TMButton>(),
        ComponentClassOf<TMLabel>(),
        ComponentClassOf<TMImageButton>(),
        ComponentClassOf<TMALabel>(),
        ComponentClassOf<TMALinkLabel>(),
        ComponentClassOf<TMImage>(),
        ComponentClassOf<TMRichTextBox>(),
        ComponentClassOf<TMMemo>(),
        ComponentClassOf<TMEdit>(),
        ComponentClassOf<TMRadioButton>(),
        ComponentClassOf<TMText>(),
        ComponentClassOf<TMScrollText>(),
        ComponentClassOf<TMAvi>(),
        ComponentClassOf<TMHtml>(),
        ComponentClassOf<TMMediaPlayer>(),
        ComponentClassOf<TMCheckBox>(),
        ComponentClassOf<TMSlideShow>(),
        ComponentClassOf<TMPHtml>(),
        ComponentClassOf<TMPFlash>(),
        ComponentClassOf<TMFlash>(),
        ComponentClassOf<TCustomHintLabel>(),
        ComponentClassOf<TMBevel>(),
        ComponentClassOf<TMyImageG>(),
        ComponentClassOf<TMDropDownList>(),
        ComponentClassOf<TMListBox>(),
    };
}

void DoneComponentClasses()
{
    // Unregistering works from the table's entries, so it must come before the clear; the other
    // way round would leave nothing to unregister.
    UnregisterComponentClasses(TAllComponentClass);
    TAllComponentClass.clear();
}
