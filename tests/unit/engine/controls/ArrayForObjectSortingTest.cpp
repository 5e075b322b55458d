/*
 * Checks that the array keeps its objects ordered by id through insertion, an id change and
 * removal, and that it holds one reference to each object while it contains it. Each entry pairs
 * the id used for sorting with a letter, so entries with equal ids can be told apart. The single
 * test edits one array step by step, so each expectation depends on the edits before it.
 */
#include "engine/controls/ArrayForObjectSorting.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RefPtr.h"

using namespace engine;

namespace {

struct Entry : Ref, SortableObject {
    explicit Entry(unsigned id, char name) : id(id), name(name) {}
    void setObjectID(unsigned value) override { id = value; }
    unsigned getObjectID() override { return id; }
    unsigned id;
    char name;
};

std::vector<char> names(const ArrayForObjectSorting& array) {
    std::vector<char> out;
    for (std::size_t i = 0; i < array.count(); ++i)
        out.push_back(static_cast<Entry*>(array.objectAtIndex(i))->name);
    return out;
}

TEST(ArrayForObjectSortingTest, KeepsEntriesInIdOrderAndRetainsThem) {
    RefPtr<ArrayForObjectSorting> array(ArrayForObjectSorting::create());
    std::vector<RefPtr<Entry>> entries;
    for (auto [id, name] :
         std::vector<std::pair<unsigned, char>>{{5, 'a'}, {1, 'b'}, {3, 'c'}, {3, 'd'}, {0, 'e'}}) {
        entries.emplace_back(new Entry(id, name));
        // Drops the reference that came with new, leaving the RefPtr's own; the array's reference
        // then makes the count 2.
        entries.back()->release();
        array->insertSortedObject(entries.back().get());
    }
    EXPECT_EQ(names(*array), (std::vector<char>{'e', 'b', 'c', 'd', 'a'}));
    EXPECT_EQ(entries[0]->getReferenceCount(), 2u);
    EXPECT_EQ(static_cast<Entry*>(array->objectWithObjectID(3))->name, 'c');
    EXPECT_EQ(array->objectWithObjectID(4), nullptr);
    EXPECT_EQ(array->indexOfSortedObject(entries[0].get()), 4u);

    array->setObjectID_ofSortedObject(2, entries[0].get());  // 'a' moves from 5 to 2
    EXPECT_EQ(names(*array), (std::vector<char>{'e', 'b', 'a', 'c', 'd'}));
    array->removeSortedObject(entries[2].get());  // the first entry with id 3
    EXPECT_EQ(names(*array), (std::vector<char>{'e', 'b', 'a', 'd'}));
    EXPECT_EQ(entries[2]->getReferenceCount(), 1u);
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(entries[0]->getReferenceCount(), 1u);
}

}  // namespace
