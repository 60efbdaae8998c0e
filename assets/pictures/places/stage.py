"""stage"""

SCENES = {}
