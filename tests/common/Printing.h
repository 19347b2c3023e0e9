#pragma once

#include <QString>
#include <QStringList>

#include <concepts>
#include <ostream>

// Readable QString failures in GoogleTest.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *out << (i ? ", " : "");
        PrintTo(list[i], out);
    }
    *out << ']';
}

// A row of a table of cases prints as its name, so that a failure says which row it was.
// GoogleTest finds this through the row's namespace: a file whose rows are in an unnamed
// namespace says `using ::PrintTo;` there.
template <class TCase>
requires requires(const TCase& c) {
    { c.Name } -> std::convertible_to<const char*>;
}
void PrintTo(const TCase& c, std::ostream* out) {
    *out << c.Name;
}
