#pragma once
// The save dialog's filter: the engine writes the Windows form, Qt wants its own.
#include <QString>

namespace zemat::app {

// "Excel Files (*.xls)|*.XLS" -> "Excel Files (*.XLS *.xls)". Pairs of name and pattern list are
// separated by '|', patterns inside a list by ';'. Each pattern is offered in upper and lower
// case, because Linux file names are case-sensitive. An empty filter gives "All files (*)".
QString QtFileFilter(const QString& windowsFilter);

}  // namespace zemat::app
