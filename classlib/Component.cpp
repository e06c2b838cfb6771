/*
 * Implements published-property tables, the component ownership tree, the class registry and the
 * conversion between components and object nodes. Each class's static table copies its base table
 * and adds its own entries; WriteProperties walks a table to produce property lines, and
 * ReadProperty resolves dotted names back through it. NodeToComponent creates a class by
 * registered name, reads its lines, builds and inserts children recursively, then runs Loaded.
 */
#include "classlib/Component.h"

#include <algorithm>
#include <iterator>

#include "classlib/CaptionLimit.h"
#include "classlib/Graphics.h"
#include "classlib/PropBuilders.h"
#include "classlib/SysUtils.h"

namespace {

// Because every registry function upper-cases its key, registering a name in another case replaces
// the earlier class.
std::map<AnsiString, TComponentClass>& Registry()
{
    static std::map<AnsiString, TComponentClass> registry;  // key: upper-cased class name
    return registry;
}

// Only text, binary and list values can be empty; every other kind never counts as empty for
// SkipEmpty.
bool IsEmptyValue(const TextValue& v)
{
    switch (v.kind) {
    case TextValue::Kind::String:
    case TextValue::Kind::Binary: return v.Text.empty();
    case TextValue::Kind::List: return v.List.empty();
    default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- property tables

size_t TPropTable::FoldedHash::operator()(std::string_view name) const
{
    // A 64-bit multiply-xor hash over the bytes with a-z folded to upper case, so two names that
    // SameText calls equal always hash alike, as the index lookups need.
    size_t hash = 14695981039346656037ull;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool TPropTable::FoldedEqual::operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }

TPropTable::TPropTable(const TPropTable* base)
{
    if (base) {
        props_ = base->props_;
        index_ = base->index_;
    }
}

TPropTable& TPropTable::Add(TPropInfo info)
{
    // Publishing a name again keeps its position, so a derived class's override of a base property
    // is written where the base entry stood.
    if (auto it = index_.find(info.Name); it != index_.end()) {
        props_[it->second] = std::move(info);
        return *this;
    }
    index_.emplace(info.Name, props_.size());
    props_.push_back(std::move(info));
    return *this;
}

TPropTable& TPropTable::Remove(const AnsiString& name)
{
    props_.erase(std::remove_if(props_.begin(), props_.end(), [&](const TPropInfo& p) { return SameText(p.Name, name); }),
                 props_.end());
    // Erasing shifts later entries, so every stored position is rebuilt instead of patched.
    index_.clear();
    for (size_t i = 0; i < props_.size(); ++i)
        index_.emplace(props_[i].Name, i);
    return *this;
}

const TPropInfo* TPropTable::Find(std::string_view name) const
{
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &props_[it->second];
}

void TPersistent::Assign(const TPersistent& source)
{
    // Without an override every assignment fails here, naming both classes.
    throw EConvertError(Format("Cannot assign a %s to a %s", {source.ClassName(), ClassName()}));
}

const TPropTable& TPersistent::StaticProps()
{
    static const TPropTable empty;
    return empty;
}

const std::vector<AnsiString>& TPersistent::ClassChain() const
{
    static const std::vector<AnsiString> chain = {"TPersistent"};
    return chain;
}

std::vector<AnsiString> ClassChainOf(const char* cls, const std::vector<AnsiString>& base)
{
    std::vector<AnsiString> chain;
    chain.reserve(base.size() + 1);
    chain.emplace_back(cls);
    chain.insert(chain.end(), base.begin(), base.end());
    return chain;
}

bool TPersistent::InheritsFrom(const AnsiString& className) const
{
    // Compares case-insensitively along the chain, so an object also inherits from its own class
    // name.
    for (const auto& c : ClassChain())
        if (SameText(c, className))
            return true;
    return false;
}

// ---------------------------------------------------------------- components

const std::vector<AnsiString>& TComponent::ClassChain() const
{
    static const std::vector<AnsiString> chain = ClassChainOf("TComponent", TPersistent::ClassChain());
    return chain;
}

TComponent::TComponent(TComponent* owner)
{
    // Joining the owner's list here means the owner frees this component in its destructor.
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Each child leaves the list and has owner_ cleared before deletion, so its destructor does
    // not call RemoveComponent on this owner; the last child goes first.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        components_.pop_back();
        c->owner_ = nullptr;
        delete c;
    }
    if (owner_)
        owner_->RemoveComponent(this);
}

const TPropTable& TComponent::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        TPropInfo tag;
        tag.Name = "Tag";
        tag.Kind = TPropKind::Integer;
        tag.TypeName = "Integer";
        tag.Get = [](const TPersistent& o) { return TextValue::Integer(static_cast<const TComponent&>(o).Tag); };
        tag.Set = [](TPersistent& o, const TextValue& v) {
            static_cast<TComponent&>(o).Tag = static_cast<int>(props::AsInt(v));
        };
        // A Tag of 0 equals the default and is left out of the written text.
        tag.Default = TextValue::Integer(0);
        t.Add(tag);
        return t;
    }();
    return table;
}

void TComponent::SetName(const AnsiString& name)
{
    name_ = name;
    NameChanged();
}

TComponent* TComponent::FindComponent(const AnsiString& name) const
{
    // An empty name matches nothing, even though unnamed components exist.
    if (name.empty())
        return nullptr;
    for (auto* c : components_)
        if (SameText(c->Name(), name))
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    // Inserting into the same owner again does nothing, so a component never appears twice; one
    // from another owner is moved.
    if (component->owner_ == this)
        return;
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component)
{
    // Looked for at the front, then from the end: components mostly go last made first, and a
    // freed parent control, which lets its children go first first, turns its list around before,
    // so freeing n of them costs n steps, not n walks of the list.
    if (!components_.empty() && components_.front() == component) {
        components_.erase(components_.begin());
        component->owner_ = nullptr;
        return;
    }
    auto it = std::find(components_.rbegin(), components_.rend(), component);
    if (it != components_.rend()) {
        // std::next(it).base() turns the reverse iterator into the forward one naming the same
        // element; a component not found is left alone.
        components_.erase(std::next(it).base());
        component->owner_ = nullptr;
    }
}

// ---------------------------------------------------------------- registry

void RegisterClass(const TComponentClass& cls) { Registry()[UpperCase(cls.Name)] = cls; }

void UnRegisterClass(const AnsiString& className) { Registry().erase(UpperCase(className)); }

const TComponentClass* FindClass(const AnsiString& className)
{
    auto it = Registry().find(UpperCase(className));
    return it == Registry().end() ? nullptr : &it->second;
}

const TComponentClass& GetClass(const AnsiString& className)
{
    if (const auto* cls = FindClass(className))
        return *cls;
    throw EClassNotFound(Format("Class %s not found", {className}));
}

// ---------------------------------------------------------------- writing

void WriteProperties(const TPersistent& object, std::vector<TextProperty>& out, const AnsiString& prefix)
{
    for (const auto& p : object.Props().Props()) {
        // A non-stored property is skipped even as a sub-object; Class-kind entries recurse with a
        // longer prefix, so "Font" and its "Color" are written as "Font.Color".
        if (p.Stored && !p.Stored(object))
            continue;
        if (p.Kind == TPropKind::Class) {
            if (TPersistent* sub = p.Object(const_cast<TPersistent&>(object)))
                WriteProperties(*sub, out, prefix + p.Name + ".");
            continue;
        }
        if (!p.Get)
            continue;
        TextValue v = p.Get(object);
        if (p.SkipEmpty && IsEmptyValue(v))
            continue;
        if (p.Default && v == *p.Default)
            continue;
        out.push_back({prefix + p.Name, std::move(v), 0});
    }
}

ObjectNode ComponentToNode(const TComponent& component)
{
    ObjectNode node;
    node.Name = component.Name();
    node.ClassName = component.ClassName();
    WriteProperties(component, node.Props);
    return node;
}

// ---------------------------------------------------------------- reading

namespace {

// Reads `prop` into `object` under `name`, the part of the property's dotted name that `object` has.
void ReadPropertyAs(TPersistent& object, std::string_view name, const TextProperty& prop)
{
    const size_t dot = name.find('.');
    const std::string_view head = name.substr(0, dot);
    const TPropInfo* info = object.Props().Find(head);
    // A Class-kind property has no Set but still takes a dotted name, so it counts as existing
    // here.
    if (!info || (!info->Set && info->Kind != TPropKind::Class))
        throw EPropertyError(Format("Property %s does not exist", {AnsiString(head)}));
    if (dot != std::string_view::npos) {
        // For "Font.Color", head is "Font" and the sub-object reads "Color" recursively.
        TPersistent* sub = info->Kind == TPropKind::Class ? info->Object(object) : nullptr;
        if (!sub)
            throw EPropertyError(Format("Property %s does not exist", {AnsiString(name.substr(dot + 1))}));
        ReadPropertyAs(*sub, name.substr(dot + 1), prop);
        return;
    }
    if (info->Kind == TPropKind::Class)
        throw EPropertyError("Invalid property value");
    // Caption length is checked before Set, so an oversize caption never reaches the object.
    if (info->TypeName == "TCaption")
        CheckCaptionSize(head, prop.Value.Text.size());
    info->Set(object, prop.Value);
}

}  // namespace

void ReadProperty(TPersistent& object, const TextProperty& prop) { ReadPropertyAs(object, prop.Name, prop); }

TComponent* NodeToComponent(const ObjectNode& node, TComponent* instance, const TTooLargePicture& tooLarge)
{
    std::unique_ptr<TComponent> created;
    TComponent* target = instance;
    if (!target) {
        // A new component has no owner; created frees it if any read throws, while a passed-in
        // instance is neither renamed nor freed.
        created.reset(GetClass(node.ClassName).Create(nullptr));
        target = created.get();
        target->SetName(node.Name);
    }
    target->BeginLoading();
    for (const auto& prop : node.Props) {
        try {
            ReadProperty(*target, prop);
        } catch (const EGraphicTooLarge& e) {
            if (!tooLarge)
                throw;
            // Only the picture error is caught; any other exception leaves the loop and frees a
            // created component.
            tooLarge(*target, e.Message);
        }
    }
    for (const auto& child : node.Children) {
        // Children are made ownerless and then inserted, so if a later child throws, the earlier
        // ones are freed along with created.
        TComponent* c = NodeToComponent(child, nullptr, tooLarge);
        target->InsertComponent(c);
    }
    // Loaded runs after every child is built and inserted, so it sees the complete tree.
    target->Loaded();
    // Ownership passes to the caller only once everything has been read.
    created.release();
    return target;
}
