#pragma once

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/Archive.h"

// A growable, contiguous array that owns its elements by value.
//
// Growth: the first allocation is exactly the size asked for; later growth makes the capacity the
// larger of the new size and capacity + step, the step being one eighth of the current size held
// between 4 and 1024. Storage is released only when the size is set to 0. New elements are
// zero-filled and then default-constructed; growth moves elements, never copies them.
template <typename T>
class CArray
{
public:
    CArray() = default;
    CArray(const CArray& other) { CopyFrom(other); }
    CArray& operator=(const CArray& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    virtual ~CArray() { SetSize(0); }

    int GetSize() const { return m_size; }
    int GetCount() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }
    int GetCapacity() const { return m_capacity; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }

    T& operator[](int i)
    {
        assert(i >= 0 && i < m_size);
        return m_data[i];
    }
    const T& operator[](int i) const
    {
        assert(i >= 0 && i < m_size);
        return m_data[i];
    }
    T& GetAt(int i) { return (*this)[i]; }
    const T& GetAt(int i) const { return (*this)[i]; }

    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }

    void Copy(const CArray& other) { *this = other; }

    void SetSize(int newSize, int step = -1)
    {
        assert(newSize >= 0);
        if (step != -1)
            m_step = step;
        if (newSize <= 0)
        {
            DestroyRange(0, m_size);
            ::operator delete(m_data, std::align_val_t(alignof(T)));
            m_data = nullptr;
            m_size = m_capacity = 0;
            return;
        }
        if (m_data == nullptr)
        {
            m_data = Allocate(newSize);
            m_capacity = newSize;
            ConstructDefault(0, newSize);
            m_size = newSize;
            return;
        }
        if (newSize <= m_capacity)
        {
            if (newSize > m_size)
                ConstructDefault(m_size, newSize);
            else
                DestroyRange(newSize, m_size);
            m_size = newSize;
            return;
        }
        int grow = m_step;
        if (grow == 0)
        {
            grow = m_size / 8;
            if (grow < 4)
                grow = 4;
            else if (grow > 1024)
                grow = 1024;
        }
        const long long stepped = static_cast<long long>(m_capacity) + grow;  // no int overflow near the limit
        const int newCapacity = newSize < stepped ? static_cast<int>(std::min<long long>(stepped, INT_MAX)) : newSize;
        MoveToStorage(newCapacity);
        ConstructDefault(m_size, newSize);
        m_size = newSize;
    }

    // Storage for capacity elements, none of them made: an array filled to its size first and
    // grown a little later then grows without moving its elements. Never shrinks.
    void Reserve(int capacity)
    {
        if (capacity > m_capacity)
            MoveToStorage(capacity);
    }

    void RemoveAll() { SetSize(0); }

    // Elements are taken by value so that adding an element of the array itself survives growth.
    int Add(T element)
    {
        const int index = m_size;
        SetSize(m_size + 1);
        m_data[index] = std::move(element);
        return index;
    }

    void SetAtGrow(int i, T element)
    {
        assert(i >= 0);
        if (i >= m_size)
            SetSize(i + 1);
        m_data[i] = std::move(element);
    }

    void InsertAt(int i, T element, int n = 1)
    {
        assert(i >= 0 && n > 0);
        if (i >= m_size)
        {
            SetSize(i + n);
        }
        else
        {
            const int oldSize = m_size;
            SetSize(m_size + n);
            // Shift the tail up by n places; the vacated places become default elements.
            for (int k = oldSize - 1; k >= i; --k)
                m_data[k + n] = std::move(m_data[k]);
            for (int k = i; k < i + n; ++k)
                ResetToDefault(k);
        }
        for (int k = i; k < i + n; ++k)
            m_data[k] = element;
    }

    void RemoveAt(int i, int n = 1)
    {
        assert(i >= 0 && n >= 0 && i + n <= m_size);
        for (int k = i + n; k < m_size; ++k)
            m_data[k - n] = std::move(m_data[k]);
        DestroyRange(m_size - n, m_size);
        m_size -= n;
    }

    void Swap(int i, int j)
    {
        if (i == j)
            return;
        T temp(m_data[i]);
        m_data[i] = m_data[j];
        m_data[j] = std::move(temp);
    }

private:
    // Assignment sets the size by the growth rule, reusing storage that is large enough.
    void CopyFrom(const CArray& other)
    {
        if (m_data == nullptr && other.m_size > 0)
        {
            // A fresh array gets storage for exactly the source's size.
            m_data = Allocate(other.m_size);
            m_capacity = other.m_size;
            for (int k = 0; k < other.m_size; ++k)
            {
                NewDefault(m_data + k);
                m_data[k] = other.m_data[k];
                ++m_size;
            }
            return;
        }
        SetSize(other.m_size);
        for (int k = 0; k < other.m_size; ++k)
            m_data[k] = other.m_data[k];
    }

    void MoveToStorage(int capacity)
    {
        T* fresh = Allocate(capacity);
        for (int i = 0; i < m_size; ++i)
        {
            new (fresh + i) T(std::move(m_data[i]));
            m_data[i].~T();
        }
        ::operator delete(m_data, std::align_val_t(alignof(T)));
        m_data = fresh;
        m_capacity = capacity;
    }

    static T* Allocate(int n)
    {
        return static_cast<T*>(::operator new(sizeof(T) * static_cast<std::size_t>(n), std::align_val_t(alignof(T))));
    }
    // Fields that T's constructor leaves unset must read 0. GCC treats storage as dead when a
    // constructor begins and would drop the zero fill; the empty asm makes the fill observable.
    static void NewDefault(T* p)
    {
        std::memset(static_cast<void*>(p), 0, sizeof(T));
        asm volatile("" : : "r"(p) : "memory");
        new (p) T();
    }
    void ConstructDefault(int from, int to)
    {
        for (int k = from; k < to; ++k)
            NewDefault(m_data + k);
    }
    void DestroyRange(int from, int to)
    {
        for (int k = from; k < to; ++k)
            m_data[k].~T();
    }
    void ResetToDefault(int k)
    {
        m_data[k].~T();
        NewDefault(m_data + k);
    }

    T* m_data = nullptr;
    int m_size = 0;
    int m_capacity = 0;
    int m_step = 0;
};

// Archive form of an array whose elements store themselves: a 32-bit count, then every element's
// own Serialize. Loading sets the size by the growth rule and loads the elements in place, so a
// field that an element does not store keeps the value it had.
template <typename T>
class CRecordArray : public CArray<T>
{
public:
    using CArray<T>::CArray;

    virtual void Serialize(CArchive& ar)
    {
        if (ar.IsStoring())
        {
            ar << static_cast<std::int32_t>(this->GetSize());
            for (T& element : *this)
                element.Serialize(ar);
        }
        else
        {
            const std::int32_t count = ar.ReadCount(T::kMinArchiveBytes);
            this->SetSize(count);
            for (T& element : *this)
                element.Serialize(ar);
        }
    }
};

// Archive form of an array of plain numbers (32-bit integers or doubles) written as values.
template <typename T>
class CValueArray : public CArray<T>
{
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, double>);

public:
    using CArray<T>::CArray;

    virtual void Serialize(CArchive& ar)
    {
        if (ar.IsStoring())
        {
            ar << static_cast<std::int32_t>(this->GetSize());
            for (T value : *this)
                ar << value;
        }
        else
        {
            const std::int32_t count = ar.ReadCount(sizeof(T));
            this->SetSize(count);
            for (T& value : *this)
                ar >> value;
        }
    }
};
