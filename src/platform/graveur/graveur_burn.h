/*
 * Keeps one list of libburn functions and expands it into a table of function pointers, each typed
 * from the library's own header. The loader in graveur_chargement.cpp expands the same list to
 * look up each symbol, so a function added to the list gains both its field and its lookup.
 * Callers get the table from libburn() and must test it for nullptr before calling through it;
 * absenceBurn() gives the reason for a failure. Both go through the same load, so either may come
 * first, and its outcome is kept: a failed load is not tried again for that soname.
 */
#pragma once
// libburn opened when the burners are first listed or one first grabbed, not at every
// program's start: the layer calls it only through this table (internal to the layer; the
// header stays for the types and constants, which the pure tables read too).
#include <libburn/libburn.h>

#include <QString>

namespace album::graveur::interne {

// Every function of libburn the layer calls, each resolved by its own name.
#define ALBUM_FONCTIONS_BURN(F)                                                                    \
    F(burn_initialize)                                                                             \
    F(burn_msgs_set_severities)                                                                    \
    F(burn_msgs_obtain)                                                                            \
    F(burn_drive_scan)                                                                             \
    F(burn_drive_scan_and_grab)                                                                    \
    F(burn_drive_get_adr)                                                                          \
    F(burn_drive_info_free)                                                                        \
    F(burn_drive_release)                                                                          \
    F(burn_drive_get_status)                                                                       \
    F(burn_drive_get_drive_role)                                                                   \
    F(burn_drive_get_write_speed)                                                                  \
    F(burn_drive_get_speedlist)                                                                    \
    F(burn_drive_free_speedlist)                                                                   \
    F(burn_drive_set_speed)                                                                        \
    F(burn_drive_cancel)                                                                           \
    F(burn_drive_wrote_well)                                                                       \
    F(burn_disc_get_status)                                                                        \
    F(burn_disc_get_profile)                                                                       \
    F(burn_disc_get_msc1)                                                                          \
    F(burn_disc_erasable)                                                                          \
    F(burn_disc_available_space)                                                                   \
    F(burn_disc_erase)                                                                             \
    F(burn_disc_create)                                                                            \
    F(burn_disc_free)                                                                              \
    F(burn_disc_add_session)                                                                       \
    F(burn_disc_write)                                                                             \
    F(burn_session_create)                                                                         \
    F(burn_session_free)                                                                           \
    F(burn_session_add_track)                                                                      \
    F(burn_track_create)                                                                           \
    F(burn_track_free)                                                                             \
    F(burn_track_define_data)                                                                      \
    F(burn_track_set_source)                                                                       \
    F(burn_fifo_source_new)                                                                        \
    F(burn_source_free)                                                                            \
    F(burn_write_opts_new)                                                                         \
    F(burn_write_opts_free)                                                                        \
    F(burn_write_opts_set_perform_opc)                                                             \
    F(burn_write_opts_set_underrun_proof)                                                          \
    F(burn_write_opts_set_stdio_fsync)                                                             \
    F(burn_write_opts_set_multi)                                                                   \
    F(burn_write_opts_auto_write_type)                                                             \
    F(burn_read_data)                                                                              \
    F(burn_random_access_write)

// Filled all or nothing. The loader walks the list in order, stops looking up at the first symbol
// it cannot resolve and drops the whole table, so code holding a non-null Burn has no need to test
// single fields. The price is that each name in the list is a requirement: adding one the
// installed library lacks makes libburn() return nullptr, and every burner goes with it.
struct Burn {
// For burn_initialize this gives a field named burn_initialize whose type is that of a pointer to
// ::burn::burn_initialize. The operand of decltype is never evaluated, so naming the function here
// creates no link-time need for libburn, which keeps loading it at run time possible. The
// signature still comes from the header, so a call with wrong arguments fails to compile.
#define ALBUM_CHAMP_BURN(nom) decltype(&::burn::nom) nom;
    // Fields follow the order of the list, but the loader finds them by name, so entries may be
    // reordered freely.
    ALBUM_FONCTIONS_BURN(ALBUM_CHAMP_BURN)
#undef ALBUM_CHAMP_BURN
};

// libburn's functions, opened from Graveur::bibliothequeBurn once per process; nullptr when
// it cannot be (not installed, too old).
const Burn *libburn();
// Why libburn could not be opened, in French; empty when it was.
QString absenceBurn();

} // namespace album::graveur::interne
