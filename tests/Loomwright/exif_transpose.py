#!/usr/bin/env python3
"""Writes an image file turned the way its EXIF orientation says, as Pillow does it, as a PNG.

Usage: exif_transpose.py IN OUT
"""
import sys

from PIL import Image, ImageOps

with Image.open(sys.argv[1]) as image:
    ImageOps.exif_transpose(image).convert('RGB').save(sys.argv[2], 'PNG')
