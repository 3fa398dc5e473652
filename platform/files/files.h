#pragma once
// The files room of the host layer: the PC's disks as DOS saw them, on Linux directories.
// It holds DOS names and path texts, the drive map, whole-file reads and durable
// replacements (dos_files, replacement_files), the night's transaction and its journal, the
// directory lock that keeps two runs apart, giving up root, the halves of a host path, the
// words for DOS error codes, outside texts cleaned for showing, and the full-write helper
// the other rooms write through; for the game, a file's status (which file it is, its
// size), a directory's listing, a path with its links resolved and the standard streams.
// Used by dossvc (the DOS services), numdraw and cfgedit; the terminal and printer rooms
// use only its full-write helper and the DOS error type.

#include "platform/files/directory_listing.h"
#include "platform/files/directory_lock.h"
#include "platform/files/dos_error_text.h"
#include "platform/files/dos_files.h"
#include "platform/files/dos_names.h"
#include "platform/files/dos_paths.h"
#include "platform/files/drive_map.h"
#include "platform/files/file_status.h"
#include "platform/files/file_transaction.h"
#include "platform/files/host_path.h"
#include "platform/files/privileges.h"
#include "platform/files/replacement_files.h"
#include "platform/files/resolved_path.h"
#include "platform/files/shown_text.h"
#include "platform/files/standard_streams.h"
#include "platform/files/transaction_journal.h"
#include "platform/files/write_all.h"
