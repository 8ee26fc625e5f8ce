#pragma once
// The scan list of the network search as a description rather than a list: a /8 has 16.7
// million addresses and a /1 two thousand million, so each address text is made only when
// the probe that needs it starts. Three shapes: addresses given one by one, a text prefix
// followed by the numbers 0 to 255, and the host numbers of a network. A small value; copies
// share the given list.
//
// The members that read it are named as QStringList names them, so that code and tests can
// take either.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <iterator>

class TIPRange {
public:
    TIPRange() = default;
    // Implicit: a hand-written list of addresses (each with an optional ":port") is a scan
    // list as it stands.
    TIPRange(const QStringList& Addresses);  // NOLINT(google-explicit-constructor)
    TIPRange(std::initializer_list<QString> Addresses);

    // Prefix + "0", Prefix + "1", ... Prefix + "255".
    static TIPRange ByPrefix(const QString& Prefix);
    // The address numbers Network OR 1, Network OR 2, ... Network OR Count, as texts; nothing
    // when Count is 0 or less.
    static TIPRange ByNetwork(std::uint32_t Network, qint64 Count);

    qint64 size() const;
    bool isEmpty() const { return size() == 0; }
    // The address at Index, 0 <= Index < size().
    QString at(qint64 Index) const;
    // The address at Index as a number (host byte order) and the port its text names (0 when
    // none), without making the text where the shape allows it. False when the text is not a
    // plain dotted IPv4 address with an optional ":port": a host name, or a form that only a
    // resolver reads (a part with a leading zero, which it may take for octal).
    bool NumberAt(qint64 Index, std::uint32_t& Address, quint16& Port) const;
    static bool ParseNumeric(QStringView Text, std::uint32_t& Address, quint16& Port);

    // Every address at once: for short lists only.
    QStringList toList() const;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = QString;
        using difference_type = qint64;
        using pointer = void;
        using reference = QString;

        const_iterator(const TIPRange* Range, qint64 Index) : FRange(Range), FIndex(Index) {}
        QString operator*() const { return FRange->at(FIndex); }
        const_iterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++FIndex;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.FIndex == b.FIndex; }

    private:
        const TIPRange* FRange;
        qint64 FIndex;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    enum class TShape { List, Prefix, Network };

    TShape FShape = TShape::List;
    QStringList FList;
    QString FPrefix;
    std::uint32_t FNetwork = 0;
    qint64 FCount = 0;
};
