// tests/support/TableRow.h
#pragma once

// ARVO_ROW(Type, fields...): one row of a large table at namespace scope, built by a function of
// its own.
//
// GCC builds all of a file's namespace-scope initializers in one function. A table of a few hundred
// rows, each with its vectors and strings, makes that function so large that register allocation
// and the sharing of stack slots, which grow faster than the function does, take most of the file's
// build time. A row built in a lambda of its own costs the same whatever the table's size.
#define ARVO_ROW(Type, ...) [] { return Type{__VA_ARGS__}; }()
