#pragma once
// What the phrase reader module and the program say to each other: plain C, no Qt.
extern "C" {
// Returns the index of the column to read among the statement's columns (UTF-8 names), or -1.
typedef int (*NudgewellPickColumn)(void* ctx, int count, const char* const* names);
// One text value, UTF-16 in native byte order.
typedef void (*NudgewellTakeText)(void* ctx, const void* utf16, int bytes);
// The module's one exported symbol: 0 once every row was read.
typedef int (*NudgewellReadColumn)(const char* uri, const char* table, int busyTimeoutMs, void* ctx,
                                   NudgewellPickColumn pick, NudgewellTakeText take);
}
