#pragma once
// libisofs opened when an image is first laid out or a disc first read, not at every
// program's start: the layer calls it only through this table (internal to the layer; the
// header stays for the types and codes). The burn source is libisofs's copy of libburn's
// interface, hence LIBISOFS_WITHOUT_LIBBURN: this header and graveur_burn.h are not included
// by the same file, save graveur_chargement.cpp which names no type of either.
#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

#include <QString>

namespace album::graveur::interne {

// Every function of libisofs the layer calls, each resolved by its own name.
#define ALBUM_FONCTIONS_ISOFS(F)                                                                   \
    F(iso_init)                                                                                    \
    F(iso_set_local_charset)                                                                       \
    F(iso_set_msgs_severities)                                                                     \
    F(iso_error_to_msg)                                                                            \
    F(iso_image_new)                                                                               \
    F(iso_image_unref)                                                                             \
    F(iso_image_get_root)                                                                          \
    F(iso_image_set_ignore_aclea)                                                                  \
    F(iso_image_create_burn_source)                                                                \
    F(iso_image_import)                                                                            \
    F(iso_tree_add_new_dir)                                                                        \
    F(iso_tree_add_new_node)                                                                       \
    F(iso_write_opts_new)                                                                          \
    F(iso_write_opts_free)                                                                         \
    F(iso_write_opts_set_iso_level)                                                                \
    F(iso_write_opts_set_rockridge)                                                                \
    F(iso_write_opts_set_joliet)                                                                   \
    F(iso_write_opts_set_will_cancel)                                                              \
    F(iso_write_opts_set_replace_mode)                                                             \
    F(iso_write_opts_set_default_dir_mode)                                                         \
    F(iso_write_opts_set_default_file_mode)                                                        \
    F(iso_write_opts_set_default_uid)                                                              \
    F(iso_write_opts_set_default_gid)                                                              \
    F(iso_write_opts_set_record_md5)                                                               \
    F(iso_write_opts_set_aaip)                                                                     \
    F(iso_write_opts_set_relaxed_vol_atts)                                                         \
    F(iso_read_opts_new)                                                                           \
    F(iso_read_opts_free)                                                                          \
    F(iso_read_opts_set_start_block)                                                               \
    F(iso_read_opts_set_no_md5)                                                                    \
    F(iso_read_opts_set_no_aaip)                                                                   \
    F(iso_dir_get_children)                                                                        \
    F(iso_dir_iter_next)                                                                           \
    F(iso_dir_iter_free)                                                                           \
    F(iso_node_get_name)                                                                           \
    F(iso_node_get_type)                                                                           \
    F(iso_util_decode_md5_tag)

struct Isofs {
#define ALBUM_CHAMP_ISOFS(nom) decltype(&::nom) nom;
    ALBUM_FONCTIONS_ISOFS(ALBUM_CHAMP_ISOFS)
#undef ALBUM_CHAMP_ISOFS
};

// libisofs's functions, opened from Graveur::bibliothequeIsofs once per process; nullptr
// when it cannot be (not installed, too old).
const Isofs *isofs();
// Why libisofs could not be opened, in French; empty when it was.
QString absenceIsofs();

} // namespace album::graveur::interne
