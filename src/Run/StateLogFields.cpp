/*
 * Formats one value printf-style and adds it to a log line behind its key.
 */
#include "Run/StateLogFields.h"

#include <cstdarg>
#include <cstdio>

void appendLogField(std::string& line, const char* key, const char* format, ...) {
    // Longer values are cut to 127 characters.
    char value[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(value, sizeof value, format, args);
    va_end(args);
    line += ' ';
    line += key;
    line += '=';
    line += value;
}
