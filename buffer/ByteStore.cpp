#include "ByteStore.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace linfuse {
namespace {

// From this capacity on a store is a mapping of its own.
constexpr std::size_t MappedFrom = std::size_t{1} << 20;

std::size_t RoundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

// size (a multiple of the page size) zero bytes. Huge pages are not asked
// for: where the host takes freed memory back (free page reporting in a
// virtual machine), a fresh huge page costs far more than the small pages
// it stands for.
char* MapZeroed(std::size_t size) {
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(mapped);
}

}  // namespace

ByteStore::ByteStore(const ByteStore& other) {
    if (other.size_ == 0) return;
    Reallocate(other.size_);
    std::memcpy(data_, other.data_, other.size_);
    size_ = other.size_;
}

ByteStore& ByteStore::operator=(const ByteStore& other) {
    if (this != &other) ByteStore(other).swap(*this);
    return *this;
}

ByteStore::ByteStore(ByteStore&& other) noexcept { swap(other); }

ByteStore& ByteStore::operator=(ByteStore&& other) noexcept {
    ByteStore(std::move(other)).swap(*this);
    return *this;
}

ByteStore::~ByteStore() { Release(); }

void ByteStore::reserve(std::size_t newCapacity) {
    if (newCapacity > capacity_) Reallocate(newCapacity);
}

void ByteStore::resize(std::size_t newSize) {
    if (newSize > capacity_) reserve(std::max(newSize, 2 * capacity_));
    if (newSize < size_) {
        char* from = data_ + newSize;
        std::size_t count = size_ - newSize;
        // Whole pages go back to the kernel, which hands them out zeroed
        // again; clearing them by hand would touch every one of them.
        const std::size_t page = PageSize();
        if (mapped_ && count >= 4 * page) {
            const auto address = reinterpret_cast<std::uintptr_t>(from);
            const std::size_t head = RoundUp(address, page) - address;
            const std::size_t pages = (count - head) / page * page;
            std::memset(from, 0, head);
            if (madvise(from + head, pages, MADV_DONTNEED) != 0) std::memset(from + head, 0, pages);
            from += head + pages;
            count -= head + pages;
        }
        std::memset(from, 0, count);
    }
    size_ = newSize;
}

void ByteStore::shrink_to_fit() {
    if (size_ == 0) Release();
    else if (capacity_ > size_) Reallocate(size_);
}

void ByteStore::swap(ByteStore& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(mapped_, other.mapped_);
}

void ByteStore::Reallocate(std::size_t newCapacity) {
    if (newCapacity >= MappedFrom) {
        newCapacity = RoundUp(newCapacity, PageSize());
        if (mapped_ && newCapacity < capacity_) {
            munmap(data_ + newCapacity, capacity_ - newCapacity);
        } else if (mapped_ && newCapacity > capacity_) {
            // The page tables move, not the bytes; the added pages are zero.
            void* moved = mremap(data_, capacity_, newCapacity, MREMAP_MAYMOVE);
            if (moved == MAP_FAILED) throw std::bad_alloc();
            data_ = static_cast<char*>(moved);
        } else if (!mapped_) {
            char* fresh = MapZeroed(newCapacity);
            if (size_ != 0) std::memcpy(fresh, data_, size_);
            std::free(data_);
            data_ = fresh;
            mapped_ = true;
        }
    } else if (mapped_) {
        auto* fresh = static_cast<char*>(std::calloc(newCapacity, 1));
        if (!fresh) throw std::bad_alloc();
        std::memcpy(fresh, data_, size_);
        munmap(data_, capacity_);
        data_ = fresh;
        mapped_ = false;
    } else {
        auto* fresh = static_cast<char*>(std::realloc(data_, newCapacity));
        if (!fresh) throw std::bad_alloc();
        if (newCapacity > capacity_) std::memset(fresh + capacity_, 0, newCapacity - capacity_);
        data_ = fresh;
    }
    capacity_ = newCapacity;
}

void ByteStore::Release() noexcept {
    if (mapped_) munmap(data_, capacity_);
    else std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
    mapped_ = false;
}

}  // namespace linfuse
