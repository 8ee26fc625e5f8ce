#pragma once
// The scan list of the network search as a description rather than a list: a /8 has 16.7
// million addresses and a /1 two thousand million, so each address text is made only when
// the probe that needs it starts. Four shapes: addresses given one by one, a text prefix
// followed by the numbers 0 to 255, the host numbers of a network in ascending order, and the
// same host numbers nearest first. A small value; copies share the given list.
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
    // The host addresses of a network shorter than a /24 (PrefixLength below 24), the /24 of
    // Own first, then the /24s outward from it: Own's, the next, the previous, the one after
    // the next, the one before the previous... and, once one side has run out, the rest of the
    // other side, still outward. Ascending within each /24. The same addresses as ByNetwork
    // with 2^(32 - PrefixLength) - 2 hosts: a server beside the workstation is found first,
    // not after every address below it on a /16 or a /8. Own outside the network counts by
    // its host bits. A /24 or longer is ByNetwork as it stands.
    static TIPRange ByNetworkNearest(std::uint32_t Network, int PrefixLength, std::uint32_t Own);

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
    enum class TShape { List, Prefix, Network, Nearest };

    // Nearest first: where a /24 comes in the order, which /24 comes at a position, and how
    // many addresses come before a position.
    qint64 PosicaoDoBloco(qint64 Bloco) const;
    qint64 BlocoNaPosicao(qint64 Posicao) const;
    qint64 EnderecosAntes(qint64 Posicao) const;
    // The address number at Index of the Network and Nearest shapes.
    std::uint32_t NumeroEm(qint64 Index) const;

    TShape FShape = TShape::List;
    QStringList FList;
    QString FPrefix;
    std::uint32_t FNetwork = 0;
    qint64 FCount = 0;
    qint64 FBlocos = 0;    // /24s of the network (Nearest)
    qint64 FProprio = 0;   // the workstation's /24 among them
    qint64 FPares = 0;     // /24s on the shorter side of it
    qint64 FPosPrimeiro = 0;  // positions of the first and the last /24, one address short each
    qint64 FPosUltimo = 0;
};
