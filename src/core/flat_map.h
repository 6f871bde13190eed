#pragma once

#include <QList>

#include <algorithm>
#include <iterator>
#include <utility>

// A map kept as one sorted, implicitly shared array of pairs, with the part
// of QMap's interface that its users need. For the many small maps of a
// large state (a few dozen keys each, read once and rarely changed), it
// takes one allocation per map where QMap takes one per key plus its own,
// and about half the memory: no tree links and no per-node heap overhead.
// Inserting in the middle moves the keys after it, so it is not for maps
// that grow large one random key at a time.
template <typename K, typename V> class FlatMap
{
    using Pair = std::pair<K, V>;
    using List = QList<Pair>;

    template <typename It, typename Ref, typename Ptr> class Iter
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = V;
        using difference_type = qsizetype;
        using pointer = Ptr;
        using reference = Ref;

        Iter() = default;
        explicit Iter(It it)
            : _it(it)
        { }
        const K &key() const { return _it->first; }
        Ref value() const { return _it->second; }
        Ref operator*() const { return _it->second; }
        Ptr operator->() const { return &_it->second; }
        Iter &operator++()
        {
            ++_it;
            return *this;
        }
        Iter operator++(int)
        {
            Iter was = *this;
            ++_it;
            return was;
        }
        friend bool operator==(const Iter &a, const Iter &b) { return a._it == b._it; }
        It base() const { return _it; }

    private:
        It _it {};
    };

public:
    using key_type = K;
    using mapped_type = V;
    using iterator = Iter<typename List::iterator, V &, V *>;
    using const_iterator = Iter<typename List::const_iterator, const V &, const V *>;

    [[nodiscard]] bool isEmpty() const { return _pairs.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return _pairs.size(); }
    void reserve(qsizetype n) { _pairs.reserve(n); }
    void squeeze() { _pairs.squeeze(); }

    const_iterator cbegin() const { return const_iterator(_pairs.cbegin()); }
    const_iterator cend() const { return const_iterator(_pairs.cend()); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    // Writing through these detaches a shared copy, as with QMap.
    iterator begin() { return iterator(_pairs.begin()); }
    iterator end() { return iterator(_pairs.end()); }

    const_iterator constFind(const K &key) const
    {
        const auto at = _lowerBound(_pairs.cbegin(), _pairs.cend(), key);
        return const_iterator(at != _pairs.cend() && !(key < at->first) ? at : _pairs.cend());
    }
    const_iterator find(const K &key) const { return constFind(key); }
    iterator find(const K &key)
    {
        const qsizetype at = std::as_const(*this).constFind(key).base() - _pairs.cbegin();
        return iterator(_pairs.begin() + at);
    }
    [[nodiscard]] bool contains(const K &key) const { return constFind(key) != cend(); }

    [[nodiscard]] V value(const K &key, const V &fallback = V()) const
    {
        const auto it = constFind(key);
        return it == cend() ? fallback : *it;
    }

    // Sets the value under key; keys that come in order (as a file read
    // gives them) are appended without a search.
    iterator insert(const K &key, const V &value)
    {
        const qsizetype at = _slot(key);
        if (at < _pairs.size() && !(key < _pairs.at(at).first)) {
            _pairs[at].second = value;
        } else {
            _pairs.insert(at, Pair(key, value));
        }
        return iterator(_pairs.begin() + at);
    }

    V &operator[](const K &key)
    {
        const qsizetype at = _slot(key);
        if (at == _pairs.size() || key < _pairs.at(at).first)
            _pairs.insert(at, Pair(key, V()));
        return _pairs[at].second;
    }

    friend bool operator==(const FlatMap &a, const FlatMap &b) { return a._pairs == b._pairs; }

private:
    template <typename It> static It _lowerBound(It first, It last, const K &key)
    {
        return std::lower_bound(
            first, last, key, [](const Pair &p, const K &k) { return p.first < k; });
    }

    qsizetype _slot(const K &key) const
    {
        if (_pairs.isEmpty() || _pairs.constLast().first < key)
            return _pairs.size();
        return _lowerBound(_pairs.cbegin(), _pairs.cend(), key) - _pairs.cbegin();
    }

    List _pairs;
};
