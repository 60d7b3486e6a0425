"""Drives the real program in a private X server from outside, as a user would."""
