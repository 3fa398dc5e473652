#pragma once
// The files room of the host layer: the PC's disks as DOS saw them, on Linux directories.
// It holds DOS names and path texts, the drive map, whole-file reads and durable
// replacements (dos_files, replacement_files), a file transaction and its journal, the
// directory lock that keeps two runs apart, giving up root, the words for DOS error
// codes and outside texts cleaned for showing; for the game, a file's status (which file
// it is, its size), a directory's listing, a path with its links resolved and the
// standard streams. It builds on the low room (platform/host: the DOS error codes, full
// writes and reads, host paths, the sleep), and dos_files.h brings the codes and the
// full write with it.
// Used by dossvc (the DOS services), numdraw and cfgedit; the terminal and printer rooms
// use none of it.

#include "platform/files/directory_listing.h"
#include "platform/files/directory_lock.h"
#include "platform/files/dos_error_text.h"
#include "platform/files/dos_files.h"
#include "platform/files/dos_names.h"
#include "platform/files/dos_paths.h"
#include "platform/files/drive_map.h"
#include "platform/files/file_status.h"
#include "platform/files/file_transaction.h"
#include "platform/files/privileges.h"
#include "platform/files/replacement_files.h"
#include "platform/files/resolved_path.h"
#include "platform/files/shown_text.h"
#include "platform/files/standard_streams.h"
#include "platform/files/transaction_journal.h"
