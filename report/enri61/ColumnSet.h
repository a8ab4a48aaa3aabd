#pragma once

#include <bitset>
#include <cstddef>
#include <initializer_list>

// The column ids a record holds a value for, below `Count`: a row asks of
// every column of its layout whether the record has it.
template <std::size_t Count> class ColumnSet {
public:
    ColumnSet() = default;
    ColumnSet(std::initializer_list<int> ids) {
        for (const int id : ids)
            Add(id);
    }

    void Add(int id) {
        if (Within(id))
            ids_.set(static_cast<std::size_t>(id));
    }
    bool Has(int id) const { return Within(id) && ids_.test(static_cast<std::size_t>(id)); }
    bool empty() const { return ids_.none(); }
    std::size_t size() const { return ids_.count(); }
    bool operator==(const ColumnSet&) const = default;

private:
    static bool Within(int id) { return id >= 0 && static_cast<std::size_t>(id) < Count; }

    std::bitset<Count> ids_;
};
