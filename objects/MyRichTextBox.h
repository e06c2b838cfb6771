#pragma once
// The rich text object: a read-only rich edit that shows its document, kept as RTF text in
// DataString, with the common behaviour settings. Made hidden; the factory and the player's page
// loading show it.
#include "classlib/StdRichEdit.h"
#include "objects/HolderForm.h"
#include "objects/ObjectBehaviour.h"

class TMyRichTextBox : public TRichEdit, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyRichTextBox, TRichEdit)
public:
    explicit TMyRichTextBox(TComponent* owner);
    ~TMyRichTextBox() override;

    // The document as RTF text. Setting a non-empty text also loads it into the lines: as RTF, or
    // as plain text when it is not RTF. An empty text leaves the lines as they are.
    const AnsiString& DataString() const { return dataString_; }
    void SetDataString(const AnsiString& text);

protected:
    void ParentChanged() override;

private:
    AnsiString dataString_;
    THolderParent holder_;
};

class TMRichTextBox : public TMyRichTextBox {
    DECLARE_PERSISTENT(TMRichTextBox, TMyRichTextBox)
public:
    explicit TMRichTextBox(TComponent* owner) : TMyRichTextBox(owner) {}
};
