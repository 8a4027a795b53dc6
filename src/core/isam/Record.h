#pragma once

#include "core/isam/FieldSpec.h"

#include <QString>
#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

// A view of one member of a record buffer: `count` elements of `type` starting at `data`.
struct FieldRef {
    FieldType type = FieldType::Text;
    void* data = nullptr;
    int count = 0;

    QString* texts() const { return static_cast<QString*>(data); }
    double* doubles() const { return static_cast<double*>(data); }
    std::int16_t* int16s() const { return static_cast<std::int16_t*>(data); }
    std::int32_t* int32s() const { return static_cast<std::int32_t*>(data); }
};

// A record buffer as the archive engine sees it: members numbered from 1 in declaration order.
class Record {
public:
    virtual ~Record() = default;
    virtual const FieldSpec& spec() const = 0;
    virtual FieldRef field(int member) = 0;

    FieldRef field(int member) const { return const_cast<Record*>(this)->field(member); }
    int memberCount() const { return spec().memberCount(); }
    // Empty texts, zero numbers, in every element.
    void clear();
    // Copies every member of `other`, which must have the same declaration.
    void assign(const Record& other);
    // Copies one member of `other`, elements `first` to `last` (-1: to its last element).
    void copyMember(const Record& other, int member, int first = 0, int last = -1);
};

namespace record_detail {

template <class T> struct MemberTraits;
template <> struct MemberTraits<QString> { static constexpr FieldType type = FieldType::Text; static constexpr int count = 1; static constexpr bool array = false; };
template <> struct MemberTraits<double> { static constexpr FieldType type = FieldType::Double; static constexpr int count = 1; static constexpr bool array = false; };
template <> struct MemberTraits<std::int16_t> { static constexpr FieldType type = FieldType::Int16; static constexpr int count = 1; static constexpr bool array = false; };
template <> struct MemberTraits<std::int32_t> { static constexpr FieldType type = FieldType::Int32; static constexpr int count = 1; static constexpr bool array = false; };
template <class T, std::size_t N> struct MemberTraits<std::array<T, N>> {
    static constexpr FieldType type = MemberTraits<T>::type;
    static constexpr int count = int(N);
    static constexpr bool array = true;
};

template <class T> FieldRef refOf(T& member)
{
    if constexpr (MemberTraits<T>::array)
        return FieldRef{MemberTraits<T>::type, member.data(), MemberTraits<T>::count};
    else
        return FieldRef{MemberTraits<T>::type, &member, 1};
}

// Aborts when the C++ members of a record type do not match its field specification.
void checkLayout(const char* typeName, const FieldSpec& spec, const FieldDef* defs, int count);
const FieldSpec& parseOrDie(const char* typeName, const char* text);

} // namespace record_detail

// Base of the typed records. `Derived` declares its members as plain data members, its layout
// as `static constexpr const char* Spec` (a field specification), and `members()` returning a
// tuple of pointers to the members in declaration order. `members()` is a member template
// (`template <class R = Derived>`) and nothing here names it outside a member function: a tuple of
// sixty pointers costs seconds to instantiate, and this way only the sources that build a record's
// layout pay for it, not every source that includes the record.
template <class Derived>
class RecordOf : public Record {
public:
    // Defined below the class: the program's record types instantiate them once, in
    // RecordTypes.cpp, instead of in every source that builds a record.
    const FieldSpec& spec() const override;
    FieldRef field(int member) override;

private:
    using Accessor = FieldRef (*)(Derived&);
    template <std::size_t N> struct Layout {
        const FieldSpec& spec;
        std::array<Accessor, N> accessors;
    };

    template <std::size_t I> static FieldRef access(Derived& r)
    {
        // The member pointer is a compile-time constant, not taken from a table built at each access.
        static constexpr auto member = std::get<I>(Derived::members());
        return record_detail::refOf(r.*member);
    }

    template <std::size_t... I> static const Layout<sizeof...(I)>& build(std::index_sequence<I...>)
    {
        static const Layout<sizeof...(I)> layout = [] {
            const FieldSpec& spec = record_detail::parseOrDie(typeid(Derived).name(), Derived::Spec);
            using Tuple = decltype(Derived::members());
            const FieldDef defs[] = {FieldDef{
                record_detail::MemberTraits<std::remove_cvref_t<decltype(std::declval<Derived&>().*std::get<I>(std::declval<Tuple>()))>>::type,
                record_detail::MemberTraits<std::remove_cvref_t<decltype(std::declval<Derived&>().*std::get<I>(std::declval<Tuple>()))>>::count,
                record_detail::MemberTraits<std::remove_cvref_t<decltype(std::declval<Derived&>().*std::get<I>(std::declval<Tuple>()))>>::array,
                0}...};
            record_detail::checkLayout(typeid(Derived).name(), spec, defs, int(sizeof...(I)));
            return Layout<sizeof...(I)>{spec, {&access<I>...}};
        }();
        return layout;
    }

    static const auto& layout() { return build(std::make_index_sequence<std::tuple_size_v<decltype(Derived::members())>>{}); }
};

template <class Derived>
const FieldSpec& RecordOf<Derived>::spec() const
{
    return layout().spec;
}

template <class Derived>
FieldRef RecordOf<Derived>::field(int member)
{
    return layout().accessors[std::size_t(member - 1)](static_cast<Derived&>(*this));
}

// A record built at run time from any field specification (tools, tests, generic copies).
class DynamicRecord : public Record {
public:
    explicit DynamicRecord(const FieldSpec& spec);
    DynamicRecord(const DynamicRecord& other);
    DynamicRecord& operator=(const DynamicRecord& other);

    const FieldSpec& spec() const override { return m_spec; }
    FieldRef field(int member) override;

    QString& text(int member, int element = 0) { return field(member).texts()[element]; }
    double& number(int member, int element = 0) { return field(member).doubles()[element]; }
    std::int16_t& int16(int member, int element = 0) { return field(member).int16s()[element]; }
    std::int32_t& int32(int member, int element = 0) { return field(member).int32s()[element]; }

private:
    void allocate();

    FieldSpec m_spec;
    std::vector<QString> m_texts;
    std::vector<double> m_doubles;
    std::vector<std::int16_t> m_int16s;
    std::vector<std::int32_t> m_int32s;
    std::vector<std::size_t> m_offsets;  // per member: first element in the pool of its type
};
