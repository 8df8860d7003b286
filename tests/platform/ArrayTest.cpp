/*
 * Checks CArray's capacity growth, the reuse and release of its storage, element lifetimes, zero
 * filling and its editing operations, each test building its own arrays. Capacities are compared
 * as exact numbers, so any change to the growth rule shows up here first. Counted and PartlySet
 * are probe types: Counted records construction, copying, moving and every destruction by id, and
 * PartlySet shows whether new storage is zeroed before construction. The long heap-held strings
 * make an operation that is passed an element of the array itself fail visibly when growth frees
 * the storage that element lived in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Array.h"

namespace
{
// Copies the elements in iteration order into a vector, so gtest can compare and print whole
// contents.
std::vector<std::string> Items(const CArray<std::string>& a)
{
    return std::vector<std::string>(a.begin(), a.end());
}

// Long enough to live on the heap, so a reference into freed storage cannot pass by luck.
const std::string kA = "alpha-element-kept-on-the-heap";
const std::string kB = "bravo-element-kept-on-the-heap";
const std::string kC = "charlie-element-kept-on-the-heap";
const std::string kV = "victor-inserted-value-on-the-heap";

// [a, b, c] with room for the given number of elements.
void MakeAbc(CArray<std::string>& a, int capacity)
{
    // Growing to the wanted capacity first and then shrinking to three leaves the storage at that
    // capacity, because shrinking keeps capacity.
    a.SetSize(capacity);
    a.SetSize(3);
    a[0] = kA;
    a[1] = kB;
    a[2] = kC;
}

// Tracks every object: an id is born by default or copy construction, travels with moves and
// must die exactly once.
struct Counted
{
    // These counters are shared by all instances, so Reset must run before any test that reads
    // them.
    static inline int made = 0;
    static inline int copied = 0;
    static inline int moved = 0;
    static inline int nextId = 0;
    static inline std::map<int, int> deaths;

    static void Reset()
    {
        made = copied = moved = nextId = 0;
        deaths.clear();
    }

    // An id of zero marks a moved-from object, whose destruction is not counted.
    int id;
    Counted() : id(++nextId) { ++made; }
    Counted(const Counted&) : id(++nextId) { ++copied; }
    Counted(Counted&& other) noexcept : id(other.id)
    {
        other.id = 0;
        ++moved;
    }
    Counted& operator=(const Counted&)
    {
        ++copied;
        return *this;
    }
    // With move assignment deleted, the array can relocate elements only by move construction;
    // code that move-assigns would not compile.
    Counted& operator=(Counted&&) = delete;
    ~Counted()
    {
        if (id != 0)
            ++deaths[id];
    }
};

// A record whose constructor sets one field and leaves the others to the array's zero fill.
struct PartlySet
{
    int set;
    int unset;
    double unsetReal;
    // Leaves unset and unsetReal uninitialised, so their values after SetSize come only from what
    // the array put in its storage.
    PartlySet() : set(5) {}
};
}  // namespace

TEST(Array, AppendingGrowsByTheStepRule)
{
    // These are the capacities seen at each growth: steps of four up to 41, then steps of 5, 5, 6,
    // 7, 8, 9 and 10.
    const std::vector<int> expectedFirst = {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 46, 51, 57, 64, 72, 81, 91};
    CArray<int> a;
    std::vector<int> capacities;
    int growthsFrom8192 = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const int before = a.GetCapacity();
        a.Add(i);
        // Only appends that change the capacity are examined; an unchanged capacity means the
        // element fit.
        if (a.GetCapacity() == before)
            continue;
        EXPECT_EQ(i, before) << "grew before the storage was full";
        capacities.push_back(a.GetCapacity());
        if (i >= 8192)
        {
            // From size 8192 on, each growth adds a fixed 1024 elements.
            EXPECT_EQ(a.GetCapacity() - before, 1024) << "at size " << i;
            ++growthsFrom8192;
        }
    }
    ASSERT_GE(capacities.size(), expectedFirst.size());
    EXPECT_EQ(std::vector<int>(capacities.begin(), capacities.begin() + expectedFirst.size()), expectedFirst);
    // Appending 20000 elements goes past 8192 by 11808, which takes at least ten growths of 1024.
    EXPECT_GE(growthsFrom8192, 10);
    for (int i = 0; i < a.GetSize(); ++i)
        ASSERT_EQ(a[i], i);
}

TEST(Array, SetSizeAndReleasingStorage)
{
    CArray<int> a;
    // Growing by one from 10 goes through the growth rule (10 to 14), a larger jump to 100
    // allocates exactly that, and shrinking to 3 keeps the 100.
    const struct { int size; int capacity; } steps[] = {{10, 10}, {11, 14}, {100, 100}, {3, 100}};
    for (const auto& s : steps)
    {
        a.SetSize(s.size);
        EXPECT_EQ(a.GetSize(), s.size);
        EXPECT_EQ(a.GetCapacity(), s.capacity) << "SetSize(" << s.size << ")";
    }
    // RemoveAll frees the storage instead of keeping it, so the next Add starts again from
    // capacity 1.
    a.RemoveAll();
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetData(), nullptr);
    a.Add(1);
    EXPECT_EQ(a.GetCapacity(), 1);

    CArray<int> full;
    full.SetSize(20);
    // Assigning an empty array also releases the storage, unlike assigning into the large array
    // below.
    full = CArray<int>();
    EXPECT_EQ(full.GetSize(), 0);
    EXPECT_EQ(full.GetCapacity(), 0);
    EXPECT_EQ(full.GetData(), nullptr);
}

TEST(Array, CopiesGetExactStorageAndAssignmentReusesIt)
{
    CArray<std::string> source;
    for (int i = 0; i < 7; ++i)
        source.Add(std::to_string(i));
    CArray<std::string> copy(source);
    // The copy constructor allocates exactly the source size, so the first append regrows it from
    // 7 to 11.
    EXPECT_EQ(copy.GetCapacity(), 7);
    EXPECT_EQ(Items(copy), Items(source));
    copy.Add("7");
    EXPECT_EQ(copy.GetCapacity(), 11);
    EXPECT_EQ(source.GetSize(), 7) << "the copy shares nothing with its source";

    CArray<std::string> big;
    big.SetSize(100);
    const std::string* storage = big.GetData();
    // Assigning into a larger array keeps its buffer and capacity and only replaces the contents.
    big = source;
    EXPECT_EQ(big.GetCapacity(), 100);
    EXPECT_EQ(big.GetData(), storage);
    EXPECT_EQ(Items(big), Items(source));

    CArray<std::string> small;
    small.Add("x");
    small.Copy(source);  // 1 -> 7 through the growth rule
    EXPECT_EQ(small.GetCapacity(), 7);
    EXPECT_EQ(Items(small), Items(source));
}

TEST(Array, EachElementIsMadeOnceMovedOnGrowthAndDestroyedOnce)
{
    // Reset runs first because the counters are static and other tests may already have used
    // Counted.
    Counted::Reset();
    {
        CArray<Counted> a;
        // Growing one element at a time forces many reallocations; ids 1 to 100 are handed out in
        // construction order, so element k keeps id k + 1 only if each relocation moved it rather
        // than copying or rebuilding it.
        for (int n = 1; n <= 100; ++n)
            a.SetSize(n);
        for (int k = 0; k < a.GetSize(); ++k)
            ASSERT_EQ(a[k].id, k + 1) << "growth must keep every element in place";
        a.SetSize(60);  // shrinking destroys the tail
        for (int id = 61; id <= 100; ++id)
            EXPECT_EQ(Counted::deaths[id], 1) << id;
    }
    // Only the 100 default constructions count as made; relocation must move and never copy, and
    // the end of the scope destroys the remaining 60 exactly once.
    EXPECT_EQ(Counted::made, 100);
    EXPECT_EQ(Counted::copied, 0);
    EXPECT_GT(Counted::moved, 0);
    ASSERT_EQ(Counted::deaths.size(), 100u);
    for (const auto& [id, deaths] : Counted::deaths)
        EXPECT_EQ(deaths, 1) << "element " << id;
}

TEST(Array, NewElementsAreZeroFilled)
{
    CArray<PartlySet> a;
    a.SetSize(8);
    for (PartlySet& e : a)
    {
        // Dirties the fields that the constructor leaves alone, so a later zero fill can be told
        // apart from leftover bytes.
        e.unset = 77;
        e.unsetReal = 7.5;
    }
    int seen = 0;
    for (const PartlySet& e : a)
        seen += e.unset;
    ASSERT_EQ(seen, 8 * 77);
    a.SetSize(1);  // same storage, the old bytes still in it
    // Regrowing within the same capacity must zero the seven new slots before constructing them,
    // while element 0 keeps its value.
    a.SetSize(8);
    EXPECT_EQ(a[0].unset, 77);
    for (int k = 1; k < 8; ++k)
    {
        EXPECT_EQ(a[k].set, 5);
        EXPECT_EQ(a[k].unset, 0) << k;
        EXPECT_EQ(a[k].unsetReal, 0.0) << k;
    }
}

TEST(Array, InsertRemoveSwapSetAtGrow)
{
    using Op = std::function<void(CArray<std::string>&)>;
    // Expected value of each padding slot created when an operation reaches past the end.
    const std::string d;  // a default element
    const struct
    {
        const char* name;
        Op op;
        std::vector<std::string> expected;
        int capacity;
    } cases[] = {
        {"InsertAt(1, v)", [](auto& a) { a.InsertAt(1, kV); }, {kA, kV, kB, kC}, 5},
        {"InsertAt(0, v)", [](auto& a) { a.InsertAt(0, kV); }, {kV, kA, kB, kC}, 5},
        {"InsertAt(3, v)", [](auto& a) { a.InsertAt(3, kV); }, {kA, kB, kC, kV}, 5},
        {"InsertAt(5, v)", [](auto& a) { a.InsertAt(5, kV); }, {kA, kB, kC, d, d, kV}, 9},
        {"InsertAt(1, v, 2)", [](auto& a) { a.InsertAt(1, kV, 2); }, {kA, kV, kV, kB, kC}, 5},
        {"InsertAt(4, v, 2)", [](auto& a) { a.InsertAt(4, kV, 2); }, {kA, kB, kC, d, kV, kV}, 9},
        {"RemoveAt(0, 2)", [](auto& a) { a.RemoveAt(0, 2); }, {kC}, 5},
        {"RemoveAt(1)", [](auto& a) { a.RemoveAt(1); }, {kA, kC}, 5},
        {"RemoveAt(2)", [](auto& a) { a.RemoveAt(2); }, {kA, kB}, 5},
        {"RemoveAt(0, 3)", [](auto& a) { a.RemoveAt(0, 3); }, {}, 5},
        {"Swap(0, 2)", [](auto& a) { a.Swap(0, 2); }, {kC, kB, kA}, 5},
        {"Swap(1, 1)", [](auto& a) { a.Swap(1, 1); }, {kA, kB, kC}, 5},
        {"SetAtGrow(1, v)", [](auto& a) { a.SetAtGrow(1, kV); }, {kA, kV, kC}, 5},
        {"SetAtGrow(3, v)", [](auto& a) { a.SetAtGrow(3, kV); }, {kA, kB, kC, kV}, 5},
        {"SetAtGrow(5, v)", [](auto& a) { a.SetAtGrow(5, kV); }, {kA, kB, kC, d, d, kV}, 9},
        {"Add(v)", [](auto& a) { EXPECT_EQ(a.Add(kV), 3); }, {kA, kB, kC, kV}, 5},
    };
    for (const auto& c : cases)
    {
        CArray<std::string> a;
        MakeAbc(a, 5);  // the capacity after three appends
        c.op(a);
        EXPECT_EQ(Items(a), c.expected) << c.name;
        // Capacity 9 appears only where an operation needs six slots, one growth step past 5.
        EXPECT_EQ(a.GetCapacity(), c.capacity) << c.name;
    }
}

TEST(Array, AnElementOfTheArrayItselfSurvivesGrowthAndShifts)
{
    using Op = std::function<void(CArray<std::string>&)>;
    const struct
    {
        const char* name;
        int capacity;  // before the operation
        Op op;
        std::vector<std::string> expected;
    } cases[] = {
        {"Add(a[0]) growing", 3, [](auto& a) { a.Add(a[0]); }, {kA, kB, kC, kA}},
        {"InsertAt(0, a[2]) growing", 3, [](auto& a) { a.InsertAt(0, a[2]); }, {kC, kA, kB, kC}},
        {"InsertAt(0, a[1]) in place", 5, [](auto& a) { a.InsertAt(0, a[1]); }, {kB, kA, kB, kC}},
        {"InsertAt(1, a[1], 2) in place", 5, [](auto& a) { a.InsertAt(1, a[1], 2); }, {kA, kB, kB, kB, kC}},
        {"SetAtGrow(4, a[1]) growing", 3, [](auto& a) { a.SetAtGrow(4, a[1]); }, {kA, kB, kC, "", kB}},
        {"Swap(0, 2)", 3, [](auto& a) { a.Swap(0, 2); }, {kC, kB, kA}},
    };
    for (const auto& c : cases)
    {
        CArray<std::string> a;
        // Capacity 3 leaves the array full, so the operation regrows and frees the storage its
        // argument refers to; capacity 5 leaves room, so elements shift in place over the
        // argument.
        MakeAbc(a, c.capacity);
        c.op(a);
        EXPECT_EQ(Items(a), c.expected) << c.name;
    }
}
