#!/usr/bin/env python3
"""Puts a built page in place in one step, so that a server or host reading the folder never
sees half of a new version: the build is copied into a new folder beside the published one,
and the two are swapped by one rename (renameat2 with RENAME_EXCHANGE). The version before
stays beside it as NAME.previous until the next one, for the pupils still loading it.

    publish_site.py BUILT_DIR SITE_DIR
"""
import ctypes
import errno
import filecmp
import os
import shutil
import sys

AT_FDCWD = -100
RENAME_EXCHANGE = 2


def same(a, b):
    """Whether the folders hold the same names with the same bytes."""
    cmp = filecmp.dircmp(a, b)
    if cmp.left_only or cmp.right_only or cmp.funny_files:
        return False
    _, differ, odd = filecmp.cmpfiles(a, b, cmp.common_files, shallow=False)
    return not differ and not odd and all(same(os.path.join(a, d), os.path.join(b, d))
                                          for d in cmp.common_dirs)


def exchange(a, b):
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.renameat2(AT_FDCWD, os.fsencode(a), AT_FDCWD, os.fsencode(b), RENAME_EXCHANGE):
        err = ctypes.get_errno()
        raise OSError(err, os.strerror(err), a)


def main():
    built, site = sys.argv[1], sys.argv[2].rstrip('/')
    if os.path.isdir(site) and not os.path.islink(site) and same(built, site):
        return
    new, previous = site + '.new', site + '.previous'
    shutil.rmtree(new, ignore_errors=True)
    shutil.copytree(built, new)
    if not os.path.lexists(site):
        os.rename(new, site)
        return
    try:
        exchange(new, site)
    except (OSError, AttributeError) as e:
        # A file system without the exchange: two renames, with a moment of no folder between.
        if getattr(e, 'errno', None) not in (errno.EINVAL, errno.ENOSYS, None):
            raise
        shutil.rmtree(previous, ignore_errors=True)
        os.rename(site, previous)
        os.rename(new, site)
        return
    shutil.rmtree(previous, ignore_errors=True)
    os.rename(new, previous)


main()
