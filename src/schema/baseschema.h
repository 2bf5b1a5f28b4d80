#pragma once

#include <QString>

// The host's base schema as SQL scripts, for the sample installation and the test fixtures.
// The program itself never creates these tables.
namespace tarvonel::schema {

// Every table of the host database and of the local data database, with their indexes,
// before the program's start-up upgrade (which adds its own tables and fields); includes the
// scratch table Inventory_Tmp.
QString hostSchemaSql();
// The control database's LocalControl table, before the control upgrade adds Desktop_Mode
// and Portrait_Factor.
QString controlSchemaSql();
// The scratch database temp.mdb: the table Inventory_Tmp.
QString tempSchemaSql();

} // namespace tarvonel::schema
