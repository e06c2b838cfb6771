/*
 * Keeps each graphic as its file bytes in data_, possibly behind a 4-byte size, with fileOffset_
 * and fileLength_ marking the file inside it, and with the header parsed up front for width and
 * height. A graphic may instead hold an image made in memory, which stays unencoded until its
 * bytes are needed. Decoded images come lazily from a shared cache keyed by class name and file
 * bytes. Every replacement of the bytes clears the image, the decode and the key, then fires
 * OnChange. TPicture owns one cloned graphic, forwards its changes, picks its class by file
 * extension or signature, and stores it as a length-prefixed class name followed by the graphic's
 * data.
 */
#include "classlib/Graphics.h"

#include "classlib/FileLimits.h"

#include <QPainter>

#include "platform/ByteOrder.h"
#include "classlib/DecodedPictures.h"
#include "classlib/PropBuilders.h"
#include "classlib/SysUtils.h"

namespace {

// Ties a stored class name to a factory for that graphic class.
struct GraphicClass {
    const char* Name;
    std::unique_ptr<TGraphic> (*Create)();
};

template <class G>
std::unique_ptr<TGraphic> Make() { return std::make_unique<G>(); }

// The graphic classes pictures are read as, in the order their signatures are tried.
constexpr GraphicClass kGraphicClasses[] = {
    {"TBitmap", Make<TBitmap>},   {"TJPEGImage", Make<TJPEGImage>}, {"TPNGObject", Make<TPNGObject>},
    {"TGIFImage", Make<TGIFImage>}, {"TIcon", Make<TIcon>},         {"TMetafile", Make<TMetafile>},
};

// Names match case-insensitively through SameText; an unknown name gives nullptr, which callers
// must handle.
std::unique_ptr<TGraphic> CreateByName(const AnsiString& name)
{
    for (const auto& c : kGraphicClasses)
        if (SameText(name, c.Name))
            return c.Create();
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- TGraphic

// A graphic published as a property of its own (an icon, a bitmap) is stored as "Name.Data", its
// stored form without the class name; an empty graphic is not written.
const TPropTable& TGraphic::StaticProps()
{
    // Get stores WriteData as a binary value; Set rejects any other kind of value before ReadData
    // sees it.
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        TPropInfo data;
        data.Name = "Data";
        data.Kind = TPropKind::Binary;
        data.TypeName = "TGraphic";
        data.SkipEmpty = true;
        data.Get = [](const TPersistent& o) { return TextValue::Binary(props::Self<TGraphic>(o).WriteData()); };
        data.Set = [](TPersistent& o, const TextValue& v) {
            if (v.kind != TextValue::Kind::Binary)
                props::InvalidValue();
            props::Self<TGraphic>(o).ReadData(v.Text);
        };
        t.Add(data);
        return t;
    }();
    return table;
}

// Bytes are copied only between graphics with the same class name, and assigning a graphic to
// itself changes nothing and fires no change. Any other source goes to TPersistent::Assign.
void TGraphic::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TGraphic*>(&source);
    if (other && other->ClassName() == ClassName()) {
        if (other != this) {
            CopyBytesFrom(*other);
            Changed();
        }
        return;
    }
    TPersistent::Assign(source);
}

// The cached decode and key are copied too, so both graphics share one decoded picture.
// BytesChanged lets the class drop its own caches. An image still waiting to be encoded has no
// file bytes to parse, so its copied size is kept as it is.
void TGraphic::CopyBytesFrom(const TGraphic& other)
{
    data_ = other.data_;
    fileOffset_ = other.fileOffset_;
    fileLength_ = other.fileLength_;
    width_ = other.width_;
    height_ = other.height_;
    transparent_ = other.transparent_;
    storedClassName_ = other.storedClassName_;
    image_ = other.image_;
    decoded_ = other.decoded_;
    pictureKey_ = other.pictureKey_;
    encodePending_ = other.encodePending_;
    BytesChanged();
    if (Empty())
        ClearHeader();
    else if (!encodePending_)
        ParseHeader(File());
}

// Takes everything from the current position to the end of the stream in one buffer.
void TGraphic::LoadFromStream(TStream& stream)
{
    AnsiString file;
    const int64_t left = stream.Size() - stream.Position();
    if (left > 0) {
        file.resize(static_cast<size_t>(left));
        stream.ReadBuffer(file.data(), left);
    }
    SetFileBytes(file);
}

// Writes the bare file bytes, without any size prefix.
void TGraphic::SaveToStream(TStream& stream) const
{
    std::string_view file = File();
    stream.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
}

void TGraphic::LoadFromFile(const AnsiString& fileName)
{
    // The size is checked before the file is read into memory.
    CheckFileSize(fileName, kMaxPictureFileSize, "picture");
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const AnsiString& fileName) const
{
    TMemoryStream stream;
    SaveToStream(stream);
    stream.SaveToFile(fileName);
}

void TGraphic::SetFileBytes(const AnsiString& file)
{
    // Capping at UINT32_MAX - 4 keeps the size, plus 4 for a prefix that counts itself, within a
    // uint32.
    if (!IsSignature(file) || file.size() > UINT32_MAX - 4)
        Invalid();
    // Check first, so that a bad file leaves the graphic as it was.
    ParseHeader(file);
    StoreFileBytes(file);
    Replaced();
}

// Example: a 100-byte file with LengthWithSelf gets the prefix 104, fileOffset_ 4 and fileLength_
// 100; with no prefix the offset is 0.
void TGraphic::StoreFileBytes(const AnsiString& file) const
{
    AnsiString data;
    if (Prefix() != SizePrefix::None) {
        uint32_t size = static_cast<uint32_t>(file.size() + (Prefix() == SizePrefix::LengthWithSelf ? 4 : 0));
        data = platform::byte_order::LE32String(size);
    }
    fileOffset_ = data.size();
    fileLength_ = file.size();
    data_ = data + file;
}

// The image replaces the bytes and is marked for encoding. The stored class name is dropped, since
// the graphic is now written under its own class.
void TGraphic::SetMadeImage(const QImage& image)
{
    CheckDimensions(image.width(), image.height(), InvalidMessage());
    data_.clear();
    fileOffset_ = fileLength_ = 0;
    storedClassName_.clear();
    width_ = image.width();
    height_ = image.height();
    image_ = image;
    decoded_.reset();
    pictureKey_.clear();
    encodePending_ = true;
    BytesChanged();
    Changed();
}

// Encodes at most once per made image; an empty result counts as invalid.
void TGraphic::EncodePending() const
{
    if (!encodePending_)
        return;
    const AnsiString file = Encode(image_);
    if (file.empty() || file.size() > UINT32_MAX - 4)
        Invalid();
    StoreFileBytes(file);
    encodePending_ = false;
}

// Locate validates the data and sets the size and offsets before data_ is replaced, so a throw
// leaves the old bytes in place.
void TGraphic::ReadData(const AnsiString& data)
{
    Locate(data);
    data_ = data;
    Replaced();
}

// Anything derived from the old bytes (made image, decode, key, stored class name) is cleared so
// that it is rebuilt from the new bytes.
void TGraphic::Replaced()
{
    encodePending_ = false;
    storedClassName_.clear();
    image_ = QImage();
    decoded_.reset();
    pictureKey_.clear();
    BytesChanged();
    Changed();
}

// Data that begins with a signature is taken as bare. Worked example, LengthWithSelf: a stored
// size of 104 means 100 file bytes, which must be present after the 4-byte size. A stored size
// below 4 means empty.
void TGraphic::Locate(const AnsiString& data)
{
    // The file bytes stand alone or after a 4-byte size, whatever form this class writes. The size
    // counts the file bytes, for metafiles the file bytes and itself. A zero size is the stored
    // form of an empty graphic.
    const std::string_view all(data);
    size_t offset = 0, length = all.size();
    if (all.size() >= 4 && !IsSignature(all)) {
        uint64_t size = platform::byte_order::LE32(all, 0);
        if (Prefix() == SizePrefix::LengthWithSelf)
            size = size >= 4 ? size - 4 : 0;
        if (size == 0) {
            offset = 4;
            length = 0;
        } else if (all.size() - 4 >= size && IsSignature(all.substr(4, size))) {
            offset = 4;
            length = static_cast<size_t>(size);
        } else {
            Invalid();  // no signature, or a size naming more bytes than there are
        }
    } else if (!all.empty() && !IsSignature(all)) {
        Invalid();
    }
    if (length > 0) {
        ParseHeader(all.substr(offset, length));
    } else {
        width_ = height_ = 0;
        ClearHeader();
    }
    fileOffset_ = offset;
    fileLength_ = length;
}

void TGraphic::Draw(QPainter& painter, const QRect& rect) const
{
    if (Empty())
        return;
    QImage image = Image();
    if (!image.isNull())
        painter.drawImage(QRectF(rect), image, QRectF(image.rect()));
}

// A made image is returned first. Otherwise the decode is shared through PictureKey, and a failed
// decode throws.
QImage TGraphic::Image() const
{
    if (Empty())
        return QImage();
    if (!image_.isNull())
        return image_;
    if (!decoded_) {
        decoded_ = SharedDecodedPicture(PictureKey(), [this] { return Decode(File()); });
        if (!decoded_)
            Invalid();
    }
    return decoded_->Image;
}

// Built once from the class name and file bytes; Replaced clears it whenever the bytes change.
const AnsiString& TGraphic::PictureKey() const
{
    if (pictureKey_.empty())
        pictureKey_ = DecodedPictureKey(ClassName(), File());
    return pictureKey_;
}

// Setting the same value fires no change.
void TGraphic::SetTransparent(bool value)
{
    if (transparent_ == value)
        return;
    transparent_ = value;
    Changed();
}

void TGraphic::Changed() const
{
    if (OnChange)
        OnChange();
}

void TGraphic::Invalid() const { throw EInvalidGraphic(InvalidMessage()); }

// Because the checks short-circuit, the product is computed only after both sides are within
// kMaxGraphicDimension.
void TGraphic::CheckDimensions(int64_t width, int64_t height, const AnsiString& message)
{
    if (width <= 0 || height <= 0)
        throw EInvalidGraphic(message);
    if (width > kMaxGraphicDimension || height > kMaxGraphicDimension || width * height > kMaxGraphicPixels)
        throw EGraphicTooLarge(Format("The picture is too large: it is %s x %s pixels, and a picture may have at most "
                                      "%s pixels a side and %s pixels in all",
                                      {std::to_string(width), std::to_string(height), std::to_string(kMaxGraphicDimension),
                                       std::to_string(kMaxGraphicPixels)}));
}

// ---------------------------------------------------------------- TPicture

TPicture::~TPicture() = default;

const TPropTable& TPicture::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        TPropInfo data;
        data.Name = "Data";
        data.Kind = TPropKind::Binary;
        data.TypeName = "TPicture";
        data.SkipEmpty = true;
        data.Get = [](const TPersistent& o) { return TextValue::Binary(props::Self<TPicture>(o).Data()); };
        data.Set = [](TPersistent& o, const TextValue& v) {
            if (v.kind != TextValue::Kind::Binary)
                props::InvalidValue();
            props::Self<TPicture>(o).SetData(v.Text);
        };
        t.Add(data);
        return t;
    }();
    return table;
}

// A picture source has its graphic cloned, or cleared when it has none. A graphic source is cloned
// directly.
void TPicture::Assign(const TPersistent& source)
{
    if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
        if (picture != this)
            SetGraphic(picture->Graphic());
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
        SetGraphic(graphic);
        return;
    }
    TPersistent::Assign(source);
}

// The picture's own graphic is left alone; null clears the picture.
void TPicture::SetGraphic(const TGraphic* graphic)
{
    if (graphic && graphic == graphic_.get())
        return;
    Install(graphic ? graphic->Clone() : nullptr);
}

// The graphic's change is forwarded to the picture through this, which owns the graphic. OnChange
// fires even when the picture is cleared.
void TPicture::Install(std::unique_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    if (graphic_)
        graphic_->OnChange = [this] {
            if (OnChange)
                OnChange();
        };
    if (OnChange)
        OnChange();
}

// Builds each class in table order and returns the first whose signature matches, for example a
// BMP before a JPEG.
std::unique_ptr<TGraphic> TPicture::ClassForSignature(std::string_view bytes)
{
    for (const auto& c : kGraphicClasses) {
        auto graphic = c.Create();
        if (graphic->IsSignature(bytes))
            return graphic;
    }
    return nullptr;
}

void TPicture::Draw(QPainter& painter, const QRect& rect) const
{
    if (graphic_)
        graphic_->Draw(painter, rect);
}

const std::vector<std::pair<AnsiString, const char*>>& PictureFileExtensions()
{
    static const std::vector<std::pair<AnsiString, const char*>> extensions = {
        {"bmp", "TBitmap"}, {"jpg", "TJPEGImage"}, {"jpeg", "TJPEGImage"}, {"png", "TPNGObject"},
        {"gif", "TGIFImage"}, {"ico", "TIcon"},        {"emf", "TMetafile"},  {"wmf", "TMetafile"},
    };
    return extensions;
}

// The extension counts only after the last slash or backslash, so "dir.x/file" has none and is
// rejected. When the bytes do not match the extension's class, the class matching the signature is
// used instead: a PNG named .jpg loads as TPNGObject. If no signature matches, the extension's
// class reads the bytes anyway.
void TPicture::LoadFromFile(const AnsiString& fileName)
{
    size_t slash = fileName.find_last_of("\\/");
    size_t dot = fileName.rfind('.');
    AnsiString ext;
    if (dot != AnsiString::npos && (slash == AnsiString::npos || dot > slash))
        ext = LowerCase(fileName.substr(dot + 1));
    const char* className = nullptr;
    for (const auto& [extension, graphicClass] : PictureFileExtensions())
        if (ext == extension)
            className = graphicClass;
    if (!className)
        throw EInvalidGraphic(Format("Unknown picture file extension (.%s)", {ext}));
    CheckFileSize(fileName, kMaxPictureFileSize, "picture");
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    std::unique_ptr<TGraphic> graphic = CreateByName(className);
    if (!graphic->IsSignature(stream.Bytes()))
        if (auto other = ClassForSignature(stream.Bytes()))
            graphic = std::move(other);
    graphic->LoadFromStream(stream);
    Install(std::move(graphic));
}

void TPicture::SaveToFile(const AnsiString& fileName) const
{
    if (graphic_)
        graphic_->SaveToFile(fileName);
}

// Layout is one byte holding the name length, then the name, then WriteData. A name read from
// stored data is written back unchanged.
AnsiString TPicture::Data() const
{
    if (!graphic_)
        return "";
    AnsiString name = graphic_->storedClassName_.empty() ? graphic_->ClassName() : graphic_->storedClassName_;
    AnsiString data(1, static_cast<char>(name.size()));
    data += name;
    data += graphic_->WriteData();
    return data;
}

// Empty data clears the picture.
void TPicture::SetData(const AnsiString& data)
{
    if (data.empty()) {
        Install(nullptr);
        return;
    }
    const size_t nameLength = static_cast<unsigned char>(data[0]);
    if (nameLength == 0 || 1 + nameLength > data.size())
        throw EInvalidGraphic("Picture data is not valid");
    const AnsiString name = data.substr(1, nameLength);
    const AnsiString rest = data.substr(1 + nameLength);
    std::unique_ptr<TGraphic> graphic = CreateByName(name);
    if (!graphic) {
        // A class of another name (another pack's PNG or GIF class): known by its signature,
        // with or without the size in front.
        const std::string_view bytes(rest);
        graphic = ClassForSignature(bytes);
        // Tries again past a leading 4-byte size.
        if (!graphic && bytes.size() > 4)
            graphic = ClassForSignature(bytes.substr(4));
        if (!graphic)
            throw EInvalidGraphic(Format("Unknown picture class %s", {name}));
    }
    graphic->ReadData(rest);
    // Set after ReadData, because Replaced clears the stored name.
    graphic->storedClassName_ = name;
    Install(std::move(graphic));
}
