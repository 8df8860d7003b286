#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Runs work in a child process of its own, so its peak memory is measured apart from the test's
// and an abort ends only the child.
struct CChildOutcome
{
    bool exited = false;     // work returned: no signal, no exception
    std::string result;      // what work returned
    long peakKilobytes = 0;  // the child's peak resident memory
};

// extraAddressSpace, when not 0, limits the child's address space to the test's own plus that
// many bytes, so a runaway child meets a failed allocation instead of taking the machine's memory.
// Under AddressSanitizer no limit is set (its shadow memory needs the address space).
CChildOutcome RunInChild(const std::function<std::string()>& work, std::size_t extraAddressSpace = 0);

// Whether this build runs under AddressSanitizer, whose shadow memory and quarantine make
// memory peaks meaningless.
bool UnderAddressSanitizer();
