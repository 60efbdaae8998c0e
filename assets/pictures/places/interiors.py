"""interiors"""

SCENES = {}
