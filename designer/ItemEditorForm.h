#pragma once
// TItemEditorForm: "Item Editor", the items of a list-box or drop-down-list object and the list's
// display settings. It works on a copy: the items are loaded into a preview list of the list-box
// class itself, every edit goes into the selected preview item at once, OK copies the preview's
// items into the result collection and Cancel drops them. The object is never touched.
#include <memory>

#include "classlib/Font.h"
#include "designer/DialogForm.h"
#include "objects/ImageItems.h"

class IEditorHost;
class TComboBox;
class TCopyFileForm;
class TFileForm;
class TImage;
class TImageEditorForm;
class TMyListBox;
class TObjectSettingForm;
class TPanel;
class TUpDown;

class TItemEditorForm : public TDialogForm {
    DECLARE_PERSISTENT(TItemEditorForm, TDialogForm)
public:
    TItemEditorForm(TComponent* owner, IEditorHost& host, TCopyFileForm& folderPicker, TFileForm& filePicker,
                    TObjectSettingForm& loadListEditor, TImageEditorForm& imageEditor);
    ~TItemEditorForm() override;

    TMyListBox* ListBox;  // the preview
    TButton* Button1;     // "Add Item"
    TButton* Button2;     // "Delete Item"
    TButton* Button_Clear;
    TButton* SpeedButton1;  // up
    TButton* SpeedButton2;  // down
    TPanel* GroupBox2;      // "Item Positon"
    TEdit* Edit4;
    TUpDown* UpDown1;       // item height
    TCheckBox* CheckBox2;   // "AllFont"
    TCheckBox* CheckBox3;   // "Distance"
    TPanel* GroupBox3;      // "Item Image Position"
    TEdit* Edit5;
    TUpDown* UpDown3;       // picture height
    TEdit* Edit6;
    TUpDown* UpDown4;       // picture width
    TPanel* GroupBox1;      // "Item Properties"
    TEdit* Edit_caption;
    TPanel* Panel1;         // the font sample
    TButton* Button5;       // "Select Font"
    TPanel* Panel2;         // the frame round the picture
    TImage* Image1;
    TButton* Button4;       // "Select Image"
    TComboBox* ComboBox1;   // the action
    TLabel* Label2;
    TEdit* Edit1;
    TComboBox* ComboBox2;
    TButton* Button3;       // "..."
    TCheckBox* CheckBox1;   // "Close"
    TEdit* Edit3;           // the parameter, always hidden
    TButton* Button6;       // "&Ok"
    TButton* Button7;       // "&Cancel"

    // ---- results
    bool Accepted = false;
    int ItemHeight = 0;
    int ImageHeight = 0;
    int ImageWidth = 0;
    bool AllFont = false;
    bool Distance = false;
    MyListBox::TImageItems& Items();

    bool EditListBoxItems(const TFont& font, bool allFont, bool distance, int itemHeight, int imageHeight,
                          int imageWidth, const MyListBox::TImageItems& items);
    bool EditDropDownItems(const TFont& font, bool allFont, bool distance, int itemHeight, int imageHeight,
                           int imageWidth, const MyDropDownList::TImageItems& items);

    void UpdateButtons();
    void ShowItem(int mode, const AnsiString& action, const AnsiString& target, const AnsiString& parameter,
                  bool close, const AnsiString& loadList);

    // ---- handlers
    void ListBoxClick();
    void Button1Click();
    void Button2Click();
    void ButtonClearClick();
    void MoveItem(int by);  // -1 up, +1 down
    void ComboBox1Change();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void PreviewSizesChanged();

    static constexpr int kMaxSize = 1000;

private:
    void Begin(const TFont& font, bool allFont, bool distance, int itemHeight, int imageHeight, int imageWidth);
    bool Run();
    MyListBox::TImageItem* SelectedItem() const;
    void Resync();

    IEditorHost& host_;
    TCopyFileForm& folderPicker_;
    TFileForm& filePicker_;
    TObjectSettingForm& loadListEditor_;
    TImageEditorForm& imageEditor_;
    std::unique_ptr<MyListBox::TImageItems> items_;  // the result collection, named by the preview
    bool filling_ = false;                 // controls being filled from an item: no live edits
};
