#pragma once
// The component model: persistent objects with a published-property table per class, components
// with Name and Owner, and the class registry that the text form reader creates classes from.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "classlib/TextForm.h"

class TPersistent;
class TComponent;

enum class TPropKind { Integer, Boolean, Enum, Set, Color, String, Char, Float, Class, StringList, Collection, Binary };

// One published property. A class's table is its base table plus its own entries in declaration
// order; a property published again replaces the base entry in its place.
struct TPropInfo {
    AnsiString Name;
    TPropKind Kind = TPropKind::Integer;
    AnsiString TypeName;  // "Integer", "Boolean", "String", "TColor", "TAlign", "TFont" ...
    std::function<TextValue(const TPersistent&)> Get;            // not for Class kind
    std::function<void(TPersistent&, const TextValue&)> Set;     // raises EPropertyError "Invalid property value"
    std::optional<TextValue> Default;                            // declared default; none = always written
    std::function<bool(const TPersistent&)> Stored;              // empty = stored
    std::function<TPersistent*(TPersistent&)> Object;            // Class kind: the owned sub-object
    bool SkipEmpty = false;  // empty text, empty list or empty binary is not written
    std::vector<AnsiString> Names;  // Enum and Set: the identifiers, by ordinal / bit
};

class TPropTable {
public:
    TPropTable() = default;
    explicit TPropTable(const TPropTable* base);
    TPropTable& Add(TPropInfo info);        // new, or replaces the base entry of that name in place
    TPropTable& Remove(const AnsiString& name);  // for classes that hide a base property
    const TPropInfo* Find(std::string_view name) const;  // case-insensitive (ASCII), as the reader matches
    const std::vector<TPropInfo>& Props() const { return props_; }

private:
    // Names compared as SameText compares them: ASCII letters without regard to case.
    struct FoldedHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::vector<TPropInfo> props_;
    // Where each name stands in props_: a reader looks up every property line it reads, and a
    // walk of a control's table of some fifty entries costs more than the rest of the line.
    std::unordered_map<AnsiString, size_t, FoldedHash, FoldedEqual> index_;
};

class TPersistent {
public:
    virtual ~TPersistent() = default;
    virtual AnsiString ClassName() const = 0;
    virtual const TPropTable& Props() const = 0;
    virtual void Assign(const TPersistent& source);  // raises EConvertError "Cannot assign a %s to a %s"
    bool InheritsFrom(const AnsiString& className) const;
    virtual AnsiString ParentClassName() const { return ""; }
    // The class's name and its ancestors', most derived first. Kind tests ask it for every object
    // read, so each class builds its chain once and hands out that one.
    virtual const std::vector<AnsiString>& ClassChain() const;
    static const TPropTable& StaticProps();
};

// `cls` put in front of its base's chain.
std::vector<AnsiString> ClassChainOf(const char* cls, const std::vector<AnsiString>& base);

// Declares the class name, the property table and the class chain of a persistent class.
#define DECLARE_PERSISTENT(Cls, Base)                                                            \
public:                                                                                          \
    static AnsiString StaticClassName() { return #Cls; }                                         \
    AnsiString ClassName() const override { return #Cls; }                                       \
    AnsiString ParentClassName() const override { return #Base; }                                \
    const std::vector<AnsiString>& ClassChain() const override                                   \
    {                                                                                            \
        static const std::vector<AnsiString> chain = ClassChainOf(#Cls, Base::ClassChain());     \
        return chain;                                                                            \
    }                                                                                            \
    static const TPropTable& StaticProps();                                                      \
    const TPropTable& Props() const override { return StaticProps(); }

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;  // frees the owned components first
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    AnsiString ClassName() const override { return "TComponent"; }
    const std::vector<AnsiString>& ClassChain() const override;
    static const TPropTable& StaticProps();
    const TPropTable& Props() const override { return StaticProps(); }

    const AnsiString& Name() const { return name_; }
    virtual void SetName(const AnsiString& name);
    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
    TComponent* FindComponent(const AnsiString& name) const;  // case-insensitive
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    int Tag = 0;

    bool Loading() const { return loading_; }
    void BeginLoading() { loading_ = true; }
    virtual void Loaded() { loading_ = false; }  // after a block's properties are read

protected:
    virtual void NameChanged() {}

private:
    AnsiString name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    bool loading_ = false;
};

// ---------------------------------------------------------------- class registry

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

struct TComponentClass {
    AnsiString Name;
    TComponentFactory Create;
};

template <class C>
TComponentClass ComponentClassOf()
{
    return {C::StaticClassName(), [](TComponent* owner) -> TComponent* { return new C(owner); }};
}

void RegisterClass(const TComponentClass& cls);
void UnRegisterClass(const AnsiString& className);
const TComponentClass* FindClass(const AnsiString& className);  // nullptr when not registered
const TComponentClass& GetClass(const AnsiString& className);   // raises EClassNotFound "Class %s not found"

// ---------------------------------------------------------------- reading and writing blocks

// The property lines of a persistent object: stored values that differ from their declared default,
// sub-objects with dotted names.
void WriteProperties(const TPersistent& object, std::vector<TextProperty>& out, const AnsiString& prefix = "");
ObjectNode ComponentToNode(const TComponent& component);

// Reads property lines into an object. Unknown names raise EPropertyError "Property %s does not exist",
// wrong kinds "Invalid property value".
void ReadProperty(TPersistent& object, const TextProperty& prop);
// What a reader does with a picture that a property holds and that is too large to be read
// (EGraphicTooLarge): it is told the component and the reason, the property keeps what it held,
// and the reading goes on. Without one the error is raised.
using TTooLargePicture = std::function<void(const TComponent& component, const AnsiString& reason)>;
// Creates the block's class without owner, names it, reads its properties and runs Loaded.
TComponent* NodeToComponent(const ObjectNode& node, TComponent* instance = nullptr,
                            const TTooLargePicture& tooLarge = {});
